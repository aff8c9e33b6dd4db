// The two passes over the capacity methods, and the hand-over of the chosen
// method's profiles to the load-transfer analysis.
#include "capacity/api_rp2a.hpp"
#include "capacity/army_corps.hpp"
#include "capacity/assembly.hpp"
#include "capacity/fhwa.hpp"
#include "capacity/fugro.hpp"
#include "capacity/icp_mtd.hpp"
#include "capacity/ngi.hpp"
#include "capacity/revised_lambda.hpp"
#include "capacity/user_units.hpp"
#include "capacity/uwa.hpp"
#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/text_file.hpp"
#include "run/capacity_tables.hpp"
#include "run/input_checks.hpp"
#include "run/pass_sequence.hpp"
#include "run/run_records.hpp"
#include "run/sublayers.hpp"
#include "settlement/load_settlement.hpp"
#include "settlement/verification_curves.hpp"

namespace pile {

namespace {

// The LRFD bearing factor of the sublayer whose top is node k; the last node
// on the bottom of the last sublayer takes the last sublayer's.
double bearing_factor(int k) {
    const int nseg = SublayerProfile.count;
    return SublayerProfile.lrfd_bearing_factor[k <= nseg ? k : nseg];
}

void reset_grid_coordinates() {
    for (int k = 1; k <= DepthGrid.point_count; ++k) {
        DepthGrid.coordinate[k] = (k - 1) * AnalysisOptions.length_increment;
    }
}

bool user_values_present() {
    for (int i = 1; i <= SublayerProfile.count; ++i) {
        if (SublayerProfile.unit_skin_friction[i] != 0.0 || SublayerProfile.unit_end_bearing[i] != 0.0) return true;
    }
    return false;
}

// The user-specified units: their profiles, in tension the self weight in
// place of the tip capacity, the factored tip and the ultimate capacity, and
// their table (which also keeps the values of the hand-over).
void run_user_units() {
    compute_skin_friction_user_units();
    if (AnalysisOptions.loading_type == LoadingType::TENSION) {
        AnalysisState.current_method_code = MethodCode::USER_UNITS;
        assemble_method_capacity();
    }
    for (int k = 1; k <= DepthGrid.point_count; ++k) {
        HandOver.unfactored_end_bearing(k, ListedMethod::USER_UNITS) = MethodProfiles.user_tip_capacity[k];
        MethodProfiles.user_tip_capacity[k] = MethodProfiles.user_tip_capacity[k] * bearing_factor(k);
        ResultColumns.user_total[k] = MethodProfiles.user_tip_capacity[k] + MethodProfiles.user_side_capacity[k];
    }
    reset_grid_coordinates();
    HandOver.ran[ListedMethod::USER_UNITS] = 1;
    write_method_table(ListedMethod::USER_UNITS, MethodFlags[ListedMethod::USER_UNITS] == 1);
}

// Factoring of the FHWA, USACE and Revised Lambda end bearings and their
// ultimate capacities.
void factor_first_pass_methods() {
    for (int k = 1; k <= DepthGrid.point_count; ++k) {
        const double f = bearing_factor(k);
        HandOver.unfactored_end_bearing(k, ListedMethod::REVISED_LAMBDA) = DepthGrid.end_bearing[k];
        HandOver.unfactored_end_bearing(k, ListedMethod::ARMY_CORPS) = MethodProfiles.army_corps_end_bearing[k];
        HandOver.unfactored_end_bearing(k, ListedMethod::FHWA) = MethodProfiles.fhwa_end_bearing[k];
        DepthGrid.end_bearing[k] = DepthGrid.end_bearing[k] * f;
        ResultColumns.lambda_end_bearing[k] = DepthGrid.end_bearing[k];
        MethodProfiles.army_corps_end_bearing[k] = MethodProfiles.army_corps_end_bearing[k] * f;
        MethodProfiles.fhwa_end_bearing[k] = MethodProfiles.fhwa_end_bearing[k] * f;
        ResultColumns.lambda_total[k] = MethodProfiles.lambda_side_capacity[k] + DepthGrid.end_bearing[k];
        ResultColumns.army_corps_total[k] = DepthGrid.side_capacity[k] + MethodProfiles.army_corps_end_bearing[k];
        ResultColumns.fhwa_total[k] = MethodProfiles.fhwa_side_capacity[k] + MethodProfiles.fhwa_end_bearing[k];
    }
}

// A first-pass method: its routine and its assembly; its end bearing is
// factored with the others of the pass.
void run_first_pass_method(int listed, int code, void (*routine)()) {
    routine();
    AnalysisState.current_method_code = code;
    assemble_method_capacity();
    reset_grid_coordinates();
    HandOver.ran[listed] = 1;
}

// A second-pass method: its routine, its assembly, the factoring of its end
// bearing and its table.
void run_second_pass_method(int listed, int code, void (*routine)()) {
    routine();
    AnalysisState.current_method_code = code;
    assemble_method_capacity();
    reset_grid_coordinates();
    for (int k = 1; k <= DepthGrid.point_count; ++k) {
        HandOver.unfactored_end_bearing(k, listed) = DepthGrid.end_bearing[k];
        DepthGrid.end_bearing[k] = DepthGrid.end_bearing[k] * bearing_factor(k);
        ResultColumns.method_total[k] = DepthGrid.side_capacity[k] + DepthGrid.end_bearing[k];
    }
    HandOver.ran[listed] = 1;
    write_method_table(listed, MethodFlags[listed] == 1);
}

// Copies the chosen method's unit friction and unfactored end bearing into
// the grid; false when that method did not run in this run.
bool hand_over_load_transfer_profiles() {
    const int s = AnalysisOptions.load_transfer_method;
    if (s < 1 || s > 9) return true;
    if (HandOver.ran[s] != 1) {
        const char* layout = "(/,/,10X,'THE METHOD CHOSEN FOR UNIT LOAD TRANSFERS WAS NOT COMPUTED IN THIS RUN',/,"
                             "10X,'NO LOAD-TRANSFER ANALYSIS IS MADE')";
        write_console_and_report(layout);
        return false;
    }
    for (int k = 1; k <= DepthGrid.point_count; ++k) {
        DepthGrid.capped_unit_friction[k] = MethodProfiles.saved_capped_friction(k, s);
        double factored;
        switch (s) {
            case ListedMethod::FHWA: factored = MethodProfiles.fhwa_end_bearing[k]; break;
            case ListedMethod::ARMY_CORPS: factored = MethodProfiles.army_corps_end_bearing[k]; break;
            case ListedMethod::REVISED_LAMBDA: factored = ResultColumns.lambda_end_bearing[k]; break;
            case ListedMethod::USER_UNITS: factored = MethodProfiles.user_tip_copy[k]; break;
            default: factored = MethodProfiles.user_tip_capacity[k]; break;
        }
        // A bearing factor of 0 cannot be divided out again: hand over the end
        // bearing as it was before factoring.
        const double f = bearing_factor(k);
        DepthGrid.end_bearing[k] = f != 0.0 ? factored / f : HandOver.unfactored_end_bearing(k, s);
    }
    return true;
}

}  // namespace

bool run_passes() {
    bool user_values = false;
    AnalysisState.pass_number = 1;
    while (AnalysisState.pass_number <= 2) {
        const bool first = AnalysisState.pass_number == 1;
        build_sublayers();
        for (int c = 1; c <= 3; ++c) {
            AnalysisState.current_method_code = c;
            assemble_method_capacity();
        }
        // The sublayer build has set the node count of the embedded pile.
        reset_grid_coordinates();

        if (first) {
            user_values = user_values_present();
            write_plot_header(user_values);
            if (user_values) run_user_units();
            run_first_pass_method(ListedMethod::FHWA, MethodCode::FHWA, compute_skin_friction_fhwa);
            run_first_pass_method(ListedMethod::ARMY_CORPS, MethodCode::ARMY_CORPS, compute_skin_friction_army_corps);
            // Revised Lambda is assembled last: the factoring below reads its
            // end bearing from the grid.
            run_first_pass_method(ListedMethod::REVISED_LAMBDA, MethodCode::REVISED_LAMBDA,
                                  compute_skin_friction_revised_lambda);
            factor_first_pass_methods();
            reset_grid_coordinates();
            for (int m = ListedMethod::FHWA; m <= ListedMethod::REVISED_LAMBDA; ++m) {
                write_method_table(m, MethodFlags[m] == 1);
            }
        } else {
            factor_first_pass_methods();
            run_second_pass_method(ListedMethod::API_RP2A, MethodCode::API_RP2A, compute_skin_friction_api);
            if (AnalysisOptions.cpt_methods_enabled == 1) {
                run_second_pass_method(ListedMethod::NGI, MethodCode::NGI, compute_skin_friction_ngi);
                run_second_pass_method(ListedMethod::ICP_MTD, MethodCode::ICP_MTD, compute_skin_friction_icp);
                run_second_pass_method(ListedMethod::FUGRO, MethodCode::FUGRO, compute_skin_friction_fugro);
                run_second_pass_method(ListedMethod::UWA, MethodCode::UWA, compute_skin_friction_uwa);
            }
            if (!hand_over_load_transfer_profiles()) {
                AnalysisState.pass_number = 3;
                return false;
            }
            // The solver spaces its node curves over N - 1 intervals: a grid
            // of one node has none.
            if (DepthGrid.point_count < 2) {
                const char* layout = "(/,/,10X,'THE PILE IS SHORTER THAN ONE INCREMENT OF PILE LENGTH: THE GRID HAS',"
                                     "' ONE NODE',/,10X,'NO LOAD-TRANSFER ANALYSIS IS MADE')";
                write_console_and_report(layout);
                AnalysisState.pass_number = 3;
                return false;
            }
            run_load_settlement_analysis();
            if (VerificationDepths.count > 0) write_verification_tz_curves();
        }
        AnalysisState.pass_number = AnalysisState.pass_number + 1;
    }
    return true;
}

}  // namespace pile
