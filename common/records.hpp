#pragma once
// The program-wide records of the engine: one instance of each, alive as long
// as the library is loaded, zero before the first run. Routines reach them
// directly; nothing is passed by argument. Each count lives beside its arrays,
// and entries beyond a count are not data. A field that a later step rewrites
// in place, so that what it holds depends on when it is read, says at its
// declaration who rewrites it and when.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/fixed_array.hpp"
#include "common/fixed_text.hpp"

namespace pile {

// Capacities of the records.
inline constexpr int MAX_SOIL_POINTS = 80;
inline constexpr int MAX_SUBLAYERS = 500;
inline constexpr int MAX_CPT_POINTS = 1000;
inline constexpr int MAX_TABLE_ROWS = 100;
inline constexpr int MAX_TIP_MOVEMENTS = 23;
inline constexpr int MAX_PILE_DATA_VALUES = 50;
// A grid of one node more than the sublayers ends exactly on the bottom of the
// last sublayer, so the node-indexed columns hold one more entry.
inline constexpr int MAX_GRID_NODES = MAX_SUBLAYERS + 1;

inline constexpr int FILE_NAME_LENGTH = 255;
inline constexpr int PILE_DATA_LINE_LENGTH = 1000;
inline constexpr int TITLE_LENGTH = 255;

inline constexpr double NO_LIMIT_VALUE = 9999999.0;
inline constexpr double NO_WATER_TABLE_DEPTH = 99999.0;

// Enumerations: small integer codes, as the input gives them.
namespace UnitSystem { enum : std::int32_t { ENGLISH = 1, SI = 2 }; }
namespace SoilType { inline constexpr double SAND = 1.0, CLAY = 2.0, SILT = 3.0; }
namespace PileType {
enum : std::int32_t {
    STEEL_PIPE = 1, TIMBER = 2, PRECAST_CONCRETE = 3, STEP_TAPER = 4,
    UNIFORM_TAPER = 5, H_PILE = 6, TAPERED_MONOTUBE = 7
};
}
namespace LoadingType { enum : std::int32_t { COMPRESSION = 0, TENSION = 1 }; }
namespace PlugCondition { enum : std::int32_t { COMPUTED = 0, PLUGGED = 1, UNPLUGGED = 2 }; }
namespace CriticalDepthOption { enum : std::int32_t { BY_DENSITY = 0, AT_STRESS = 1, USER = 2 }; }
namespace AreaOption { enum : std::int32_t { COMPUTED = 0, INPUT = 1, TABLE = 2 }; }
namespace TipAveraging { enum : std::int32_t { NO_AVERAGING = 0, ONE_AND_HALF_DIAMETERS = 1, THREE_DIAMETERS = 2 }; }
// The order of the input and the report.
namespace ListedMethod {
enum : std::int32_t {
    FHWA = 1, ARMY_CORPS = 2, REVISED_LAMBDA = 3, API_RP2A = 4, USER_UNITS = 5,
    NGI = 6, ICP_MTD = 7, FUGRO = 8, UWA = 9
};
}
// The order in which the per-method assembly and its arrays know the methods.
namespace MethodCode {
enum : std::int32_t {
    FHWA = 1, ARMY_CORPS = 2, REVISED_LAMBDA = 3, API_RP2A = 4, NGI = 5,
    ICP_MTD = 6, FUGRO = 7, UWA = 8, USER_UNITS = 9
};
}

struct PileInputRecord {
    std::int32_t pile_type = 0;
    // In or mm from the reader. In SI the load-transfer analysis
    // (solve_load_transfer, once per run, before its first curve) divides
    // both by 1000: the solver, the t-z and q-z curve builders and the
    // verification curves read metres.
    double outside_diameter = 0.0;
    double inside_diameter = 0.0;
    std::int32_t closed_end = 0;
    double enhanced_end_length = 0.0;
    double enhanced_end_inside_diameter = 0.0;
    // The total length as read (the input checks see it); the input echo
    // (write_input_echo, before the computation starts) subtracts the
    // stick-up, and every later step reads the embedded length.
    double pile_length = 0.0;
    double stickup_length = 0.0;
    double zero_friction_length = 0.0;
    // Degrees as read; the input echo turns it into radians as it starts the
    // soil tables, and every later step reads radians.
    double batter_angle = 0.0;
    double taper_angle = 0.0;
    double elastic_modulus = 0.0;
    double tip_area = 0.0;
    double cross_section_area = 0.0;
};

struct AnalysisOptionsRecord {
    std::int32_t unit_system = 0;
    double length_increment = 0.0;
    // Not read: start_computation sets it to the length increment times
    // cos(batter), the thickness of a sublayer.
    double vertical_increment = 0.0;
    std::int32_t printing_increment = 0;
    double deepest_soil_depth = 0.0;
    std::int32_t load_transfer_method = 0;
    std::int32_t loading_type = 0;
    double tension_reduction_factor = 0.0;
    std::int32_t reduced_resistance = 0;
    std::int32_t icp_clay_drained = 0;
    std::int32_t plug_condition = 0;
    std::int32_t usace_long_pile_option = 0;
    std::int32_t usace_critical_depth_option = 0;
    // As read, but with the critical-depth option 1 (at a stress) rewritten in
    // every pass: build_sublayers sets it to 0 and then to the bottom of the
    // first sublayer (from the second on) whose bottom stress exceeds 3.5 ksf
    // or 167.58 kPa; in the first pass the Army Corps skin friction sets it to
    // 0 again and then to the bottom of the first sand or silt sublayer whose
    // bottom stress exceeds 3.5 ksf or 168 kPa.
    double critical_depth = 0.0;
    std::int32_t tip_averaging_option = 0;
    double tip_averaging_diameters = 0.0;
    // NO_WATER_TABLE_DEPTH at the start of a run; the input reader puts in the
    // depth of the first soil point lighter than 75 pcf or 12 kN/m^3. Every
    // end-bearing profile (compute_end_bearing_profile) replaces a value
    // below 1.0 by 0.1.
    double water_table_depth = 0.0;
    std::int32_t elevation_output = 0;
    double reference_elevation = 0.0;
    std::int32_t cpt_methods_switch = 0;
    std::int32_t cpt_methods_enabled = 0;
};

// Where the computation stands: the pass (start_computation and the pass
// sequence set and count it; 3 when a check stops the load transfer) and the
// MethodCode of the assembly under way (the pass sequence sets it before each
// assembly; the FHWA skin friction sets it to FHWA itself).
struct AnalysisStateRecord {
    std::int32_t pass_number = 0;
    std::int32_t current_method_code = 0;
};

struct MethodFlagsRecord {
    Array1<std::int32_t, 9> selected;  // by ListedMethod
    std::int32_t& operator[](long m) { return selected[m]; }
    const std::int32_t& operator[](long m) const { return selected[m]; }
};

struct SoilProfileRecord {
    std::int32_t point_count = 0;
    // Snapped to the length increment by start_computation, after the input
    // echo (which shows the depths as read): going down, a layer thinner than
    // half an increment closes to no thickness, one thinner than an increment
    // opens to one increment. The sublayers, the t-z curves and the solver
    // read the snapped depths.
    Array1<double, MAX_SOIL_POINTS> depth;
    Array1<double, MAX_SOIL_POINTS> soil_type;
    Array1<double, MAX_SOIL_POINTS> lateral_earth_pressure;
    Array1<double, MAX_SOIL_POINTS> effective_unit_weight;
    Array1<double, MAX_SOIL_POINTS> friction_angle;
    Array1<double, MAX_SOIL_POINTS> bearing_capacity_factor;
    Array1<double, MAX_SOIL_POINTS> max_unit_friction;
    Array1<double, MAX_SOIL_POINTS> max_unit_bearing;
    Array1<double, MAX_SOIL_POINTS> undisturbed_shear_strength;
    Array1<double, MAX_SOIL_POINTS> remolded_shear_strength;
    Array1<double, MAX_SOIL_POINTS> blow_count_or_ysr;
    Array1<double, MAX_SOIL_POINTS> plasticity_index;
    Array1<double, MAX_SOIL_POINTS> qc;
    Array1<double, MAX_SOIL_POINTS> unit_skin_friction;
    Array1<double, MAX_SOIL_POINTS> unit_end_bearing;
    Array1<double, MAX_SOIL_POINTS> lrfd_friction_factor;
    Array1<double, MAX_SOIL_POINTS> lrfd_bearing_factor;
    Array1<double, MAX_SOIL_POINTS> adhesion_case_or_tip_movement;
    Array1<double, MAX_SOIL_POINTS> z_peak;
    Array1<double, MAX_SOIL_POINTS> t_residual;
    Array1<std::int32_t, MAX_SOIL_POINTS> friction_limit_defaulted;
    Array1<std::int32_t, MAX_SOIL_POINTS> bearing_limit_defaulted;
};

struct CptProfileRecord {
    std::int32_t point_count = 0;
    Array1<double, MAX_CPT_POINTS> depth;
    Array1<double, MAX_CPT_POINTS> qc;
};

struct AreaTableRecord {
    std::int32_t area_option = 0;
    std::int32_t point_count = 0;
    Array1<double, MAX_TABLE_ROWS> area;
    Array1<double, MAX_TABLE_ROWS> distance;
    // The cross-section area of the input (in^2 or m^2); for area option 0
    // the input echo replaces it with the area it computes from the pile
    // data, which the end-bearing profile and the solver then read.
    double single_area = 0.0;
};

struct VerificationDepthsRecord {
    std::int32_t count = 0;
    Array1<double, MAX_TABLE_ROWS> depth;
};

struct TzMultiplierTableRecord {
    std::int32_t enabled = 0;
    std::int32_t count = 0;
    Array1<double, MAX_TABLE_ROWS> depth;
    Array1<double, MAX_TABLE_ROWS> t_multiplier;
    Array1<double, MAX_TABLE_ROWS> z_multiplier;
};

struct TipMovementListRecord {
    std::int32_t enabled = 0;
    std::int32_t count = 0;
    Array1<double, MAX_TIP_MOVEMENTS> movement;
};

struct QzMultipliersRecord {
    std::int32_t enabled = 0;
    double load_multiplier = 0.0;
    double movement_multiplier = 0.0;
};

// Built anew at the start of each pass by build_sublayers. The capacity
// routines rewrite some columns in place, and the routines after them in the
// pass read the rewritten values (see the columns).
struct SublayerProfileRecord {
    std::int32_t count = 0;
    Array1<double, MAX_SUBLAYERS> top_depth;
    Array1<double, MAX_SUBLAYERS> bottom_depth;
    // The vertical increment from the builder; every end-bearing profile
    // (compute_end_bearing_profile) writes bottom - top over it.
    Array1<double, MAX_SUBLAYERS> thickness;
    Array1<double, MAX_SUBLAYERS> soil_type;
    // A K of 0 becomes 0.8 in the build. Revised Lambda writes 1 over a K of
    // exactly 0 (after the build there is none in a run).
    Array1<double, MAX_SUBLAYERS> lateral_earth_pressure;
    Array1<double, MAX_SUBLAYERS> effective_unit_weight;
    Array1<double, MAX_SUBLAYERS> friction_angle;
    // An Nq of exactly 0 in a cohesionless sublayer becomes the API Nq at
    // phi - 5 in the first unit end bearing of the pass
    // (compute_unit_end_bearing), and stays for the later methods of the
    // pass.
    Array1<double, MAX_SUBLAYERS> bearing_capacity_factor;
    // API RP-2A (second pass) writes its default limit into a sand sublayer
    // under a grid node that has none (NO_LIMIT_VALUE); its node limits, its
    // own assembly and the later ones read that limit.
    Array1<double, MAX_SUBLAYERS> max_unit_friction;
    Array1<double, MAX_SUBLAYERS> max_unit_bearing;
    Array1<double, MAX_SUBLAYERS> undisturbed_shear_strength;
    Array1<double, MAX_SUBLAYERS> remolded_shear_strength;
    Array1<double, MAX_SUBLAYERS> blow_count_or_ysr;
    Array1<double, MAX_SUBLAYERS> plasticity_index;
    Array1<double, MAX_SUBLAYERS> qc;
    Array1<double, MAX_SUBLAYERS> unit_skin_friction;
    Array1<double, MAX_SUBLAYERS> unit_end_bearing;
    Array1<double, MAX_SUBLAYERS> lrfd_friction_factor;
    Array1<double, MAX_SUBLAYERS> lrfd_bearing_factor;
    Array1<double, MAX_SUBLAYERS> adhesion_case;
    Array1<double, MAX_SUBLAYERS> tip_reference_movement;
    // (1 top / 2 bottom, sublayer), from the build. The bottom value of a
    // sublayer that is not sand is raised to at least 1e-10 by every assembly
    // (the soil-plug friction) and by the clay rules of API RP-2A, NGI and,
    // in SI, the ICP/MTD family; in English NGI raises a sand top value below
    // 1e-8 to 1e-8, which the methods after it read.
    Array2<double, 2, MAX_SUBLAYERS> effective_stress;
    Array2<double, 2, MAX_SUBLAYERS> limited_effective_stress;  // (1 top / 2 bottom, sublayer)
};

struct DepthGridRecord {
    std::int32_t point_count = 0;
    // The side-resistance profile, Revised Lambda and the user units write
    // the vertical depths (k - 1) x vertical increment; after each method the
    // pass sequence puts back the lengths along the pile, (k - 1) x length
    // increment, which the tables read.
    Array1<double, MAX_GRID_NODES> coordinate;
    Array1<double, MAX_GRID_NODES> unit_friction;
    // Each method's side-resistance profile writes it; the hand-over to the
    // load-transfer analysis puts back the column of the method chosen for
    // load transfer (MethodProfiles.saved_capped_friction).
    Array1<double, MAX_GRID_NODES> capped_unit_friction;
    Array1<double, MAX_GRID_NODES> side_increment;
    Array1<double, MAX_GRID_NODES> side_capacity;
    Array1<double, MAX_GRID_NODES> weighted_side_capacity;
    // Each end-bearing profile writes it; the pass sequence multiplies it by
    // the LRFD bearing factors in place after the method's assembly, and the
    // hand-over puts back the unfactored end bearing of the method chosen for
    // load transfer.
    Array1<double, MAX_GRID_NODES> end_bearing;
    Array1<double, MAX_GRID_NODES> plug_length;
};

struct MethodProfilesRecord {
    Array3<double, 2, MAX_SUBLAYERS, 9> unit_friction_pairs;  // (top/bottom, sublayer, MethodCode)
    Array1<double, MAX_GRID_NODES> lambda_unit_friction;
    Array1<double, MAX_GRID_NODES> lambda_side_capacity;
    Array1<double, MAX_GRID_NODES> fhwa_unit_friction;
    Array1<double, MAX_GRID_NODES> fhwa_side_capacity;
    // The two end bearings are written by their method's end-bearing profile
    // and multiplied by the LRFD bearing factors in place by the pass
    // sequence (factor_first_pass_methods), once in each pass.
    Array1<double, MAX_GRID_NODES> fhwa_end_bearing;
    Array1<double, MAX_GRID_NODES> fhwa_plug_length;
    Array1<double, MAX_GRID_NODES> army_corps_end_bearing;
    Array1<double, MAX_GRID_NODES> army_corps_plug_length;
    Array1<double, MAX_GRID_NODES> user_side_capacity;
    // The user units' tip capacity (under tension the self weight from the
    // end-bearing profile), multiplied by the LRFD bearing factors in place by
    // the pass sequence (run_user_units). The table of the second-pass method
    // chosen for load transfer (API RP-2A or a cone method) then overwrites it
    // with that method's factored end bearing, which the hand-over reads.
    Array1<double, MAX_GRID_NODES> user_tip_capacity;
    // (node, ListedMethod): each method's capped unit friction, kept by its
    // table writer for the hand-over.
    Array2<double, MAX_GRID_NODES, 9> saved_capped_friction;
    // The factored user-units tip capacity, copied while its table is written
    // because later tables reuse user_tip_capacity as a save slot.
    Array1<double, MAX_GRID_NODES> user_tip_copy;
};

struct PlugStateRecord {
    Array2<std::int32_t, MAX_GRID_NODES, 9> state;  // (node, MethodCode): 1 plugged, 2 unplugged
    std::int32_t& operator()(long node, long code) { return state(node, code); }
    const std::int32_t& operator()(long node, long code) const { return state(node, code); }
};

// Set after reading (set_unit_labels_for); the input echo sets the modulus
// label, and the load-transfer analysis and the verification curves set the
// others again from the same unit system.
struct UnitLabelsRecord {
    FixedText<3> length;
    FixedText<3> small_length;
    FixedText<3> force;
    FixedText<3> stress;
    FixedText<7> unit_weight;
    FixedText<3> area;
    FixedText<3> modulus;
};

// Records shared within the run control.
struct RunFilesRecord {
    FixedText<FILE_NAME_LENGTH> input_file_name;
    FixedText<FILE_NAME_LENGTH> report_file_name;
    FixedText<FILE_NAME_LENGTH> plot_file_name;
    FixedText<FILE_NAME_LENGTH> cpt_file_name;
    FixedText<PILE_DATA_LINE_LENGTH> pile_data_line;
};

struct ReportMarksRecord {
    char blank_mark = '\0';
    char star_mark = '\0';
};

struct ReportTitleRecord {
    FixedText<TITLE_LENGTH> project_description;
    FixedText<TITLE_LENGTH> designer;
    FixedText<TITLE_LENGTH> job_number;
};

// The values of the pile-data line of the current run; released at its end.
struct PileDataValuesRecord {
    std::vector<double> values;
    std::int32_t count = 0;
};

// The one instance of each record.
extern PileInputRecord PileInput;
extern AnalysisOptionsRecord AnalysisOptions;
extern AnalysisStateRecord AnalysisState;
extern MethodFlagsRecord MethodFlags;
extern SoilProfileRecord SoilProfile;
extern CptProfileRecord CptProfile;
extern AreaTableRecord AreaTable;
extern VerificationDepthsRecord VerificationDepths;
extern TzMultiplierTableRecord TzMultiplierTable;
extern TipMovementListRecord TipMovementList;
extern QzMultipliersRecord QzMultipliers;
extern SublayerProfileRecord SublayerProfile;
extern DepthGridRecord DepthGrid;
extern MethodProfilesRecord MethodProfiles;
extern PlugStateRecord PlugState;
extern UnitLabelsRecord UnitLabels;
extern RunFilesRecord RunFiles;
extern ReportMarksRecord ReportMarks;
extern ReportTitleRecord ReportTitle;
extern PileDataValuesRecord PileDataValues;

// Puts a record back into the state it has when the library is loaded
// (zeros, texts of zero bytes, empty lists), in place.
template <typename Record>
void reset_record(Record& record) {
    std::destroy_at(&record);
    std::construct_at(&record);
}

// Every record above back to its state when the library is loaded.
void reset_shared_records();

// Unit labels of the unit system: English texts for 1, SI texts for any other
// value. The modulus label is set by the input echo, not here.
void set_unit_labels_for(std::int32_t unit_system);

}  // namespace pile
