// The input echo of the report: options and pile data, then the soil tables.
#include <string>
#include <vector>

#include "capacity/charts.hpp"
#include "common/constants.hpp"
#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_files.hpp"
#include "common/single_precision.hpp"
#include "run/input_echo.hpp"
#include "run/input_reader.hpp"

namespace pile {

namespace {

// The same pi value that check_soil_depths uses to turn the batter angle from degrees into
// radians.
constexpr double PI_LONG = sp(3.1415927);
// These defaults only change what the t-z table shows in place of a zero. A z peak defaults to
// this ratio times the outside diameter, and a clay's t residual defaults to 0.9.
constexpr double DEFAULT_Z_PEAK_RATIO = sp(0.01);
constexpr double DEFAULT_T_RESIDUAL = sp(0.9);

// Entry m−1 describes method number m. This holds both for the load-transfer method and for the
// capacity method chosen by MethodFlags[m].
const char* const METHOD_LINES[9] = {
    "- FHWA (Federal Highway Administration)",   "- USACE (U.S. Army Corps of Engineers)",
    "- Revised Lambda",                          "- API RP 2A (American Petroleum Institute)",
    "- Load-transfer Units specified by User",   "- NGI (Norwegian Geotechnical Institute)",
    "- ICP/MTD (Imperial College of London)",    "- FUGRO (Offshore Driven Piles in Sand)",
    "- UWA (University of Western Australia)"};

TextFile& report() { return OpenFiles.report; }

// Every text line of the echo starts in column 11.
void line(std::string_view text) { write_record(report(), "(10X,A)", {text}); }
// An empty record separates the blocks of the echo.
void empty_record() { write_free_values(report()); }

// Values 1 to 3 of the pile-data line as entered, before any conversion.
double entered_value(int n) { return get_optional_value(PileDataValues.values, PileDataValues.count, n, 0.0); }

void write_open_or_closed_end() {
    // Only 0 and 1 print a line; any other closed-end value prints nothing.
    if (PileInput.closed_end == 0) line("- Open-Ended Pile");
    else if (PileInput.closed_end == 1) line("- Close-Ended Pile");
}

// The records shared by the pile-property blocks.
void write_length_records(double total_length, double stickup) {
    // The lengths come from the caller, not from PileInput, because pile_length has already been
    // replaced by the embedded length when these records are written.
    write_record(report(), "(10X,'- TOTAL PILE LENGTH, TL     =',F10.2,1X,A3)", {total_length, UnitLabels.length});
    write_record(report(), "(10X,'- BATTER ANGLE              =',F10.2,1X,'DEG')", {PileInput.batter_angle});
    write_record(report(), "(10X,'- PILE STICKUP LENGTH, PSL  =',F10.2,1X,A3)", {stickup, UnitLabels.length});
    write_record(report(), "(10X,'- ZERO FRICTION LENGTH, ZFL =',F10.2,1X,A3)",
                 {PileInput.zero_friction_length, UnitLabels.length});
}

void write_increment_records() {
    line("- INCREMENT OF PILE LENGTH");
    write_record(report(), "(10X,'  USED IN COMPUTATION       =',F10.2,1X,A3)",
                 {AnalysisOptions.length_increment, UnitLabels.length});
}

void write_printing_increment() {
    write_record(report(), "(10X,'- PRINTING INCREMENT        =',I10)", {AnalysisOptions.printing_increment});
}

// The pile-data values as entered, which the property blocks print before any
// conversion, and the shape they imply.
struct EnteredPile {
    double perimeter;
    double tip_area;
    double outside_diameter;
    std::int32_t type;
    bool non_circular;
};

EnteredPile entered_pile() {
    EnteredPile p{};
    p.perimeter = entered_value(1);
    p.tip_area = entered_value(2);
    p.outside_diameter = entered_value(3);
    p.type = PileInput.pile_type;
    // An H-pile is always non-circular. A precast pile is non-circular only when it was entered
    // with a positive perimeter, meaning a square or rectangular section whose tip area is entered
    // directly.
    p.non_circular =
        p.type == PileType::H_PILE || (p.type == PileType::PRECAST_CONCRETE && p.perimeter > 0);
    return p;
}

// A steel pipe, or a precast pile entered with no perimeter, is a tube: it has
// an inside diameter, an enhanced end and a plug to report.
bool is_tube(const EnteredPile& p) {
    return p.type == PileType::STEEL_PIPE || (p.type == PileType::PRECAST_CONCRETE && p.perimeter == 0);
}

void write_banner_and_titles() {
    write_record(report(), "(/,/,/,'1',/,10X,21('*'),/,10X,'* INPUT INFORMATION *',/,10X,21('*'))");
    write_record(report(), "(/,10X,'PROJECT DESCRIPTION   :',/,10X,A70,/,10X,'DESIGNER   : ',A60,/,10X,"
                           "'JOB NUMBER : ',A60)",
                 {ReportTitle.project_description, ReportTitle.designer, ReportTitle.job_number});
}

// The option lines that follow the USACE method line.
void write_army_corps_options() {
    // An option other than these three prints no critical-depth lines. The long-pile line below is
    // still printed.
    switch (AnalysisOptions.usace_critical_depth_option) {
        case CriticalDepthOption::BY_DENSITY:
            line("  # Critical Depth Method for Sand:");
            line("    10 to 20 Pile Diameter based on the Density");
            break;
        case CriticalDepthOption::AT_STRESS:
            line("  # Critical Depth Method for Sand:");
            line("    At Effective Stress Reaching 3,500 psf (185 kPa)");
            break;
        case CriticalDepthOption::USER:
            line("  # Critical Depth Method for Sand:");
            write_record(report(), "(10X,'    At User-Specified Critical Depth =',F10.2,1X,A3)",
                         {AnalysisOptions.critical_depth, UnitLabels.length});
            break;
        default:
            break;
    }
    if (AnalysisOptions.usace_long_pile_option == 1) line("  Use Long Pile Option");
}

// The method for load transfer, whether the unit resistances are factored, and
// every capacity method chosen with its own options.
void write_methods() {
    write_record(report(), "(/,10X,'METHOD FOR UNIT LOAD TRANSFERS : ')");
    const std::int32_t lt = AnalysisOptions.load_transfer_method;
    // A load-transfer method outside 1 to 9 prints the heading with no method line.
    if (lt >= 1 && lt <= 9) line(METHOD_LINES[lt - 1]);
    if (AnalysisOptions.reduced_resistance == 1) line("  Reduced Unit Side Friction and Unit Side Resistance are used.");
    else line("  Unfactored Unit Side Friction and Unit Side Resistance are used.");

    write_record(report(), "(/,10X,'COMPUTATION METHOD(S) FOR PILE CAPACITY : ')");
    for (int m = 1; m <= 9; ++m) {
        // Only a flag of exactly 1 counts as chosen.
        if (MethodFlags[m] != 1) continue;
        line(METHOD_LINES[m - 1]);
        if (m == ListedMethod::ARMY_CORPS) write_army_corps_options();
        if (m == ListedMethod::ICP_MTD) {
            if (AnalysisOptions.icp_clay_drained == 1) line("  # Use Drained Condition for Clay");
            else line("  # Use Undrained Condition for Clay");
        }
    }
}

void write_loading() {
    empty_record();
    line("TYPE OF LOADING : ");
    if (AnalysisOptions.loading_type == LoadingType::TENSION) {
        line("- TENSION  ");
        // The tension reduction factor is shown only when API RP 2A is among the chosen methods.
        if (MethodFlags[ListedMethod::API_RP2A] == 1) {
            write_record(report(), "(10X,'  REDUCTION FACTOR FOR TENSION LOADING =',F10.2)",
                         {AnalysisOptions.tension_reduction_factor});
        }
    } else {
        line("- COMPRESSION  ");
    }
}

// The pile type, and the taper angle only where FHWA reads it: a tapered pile
// with a taper.
void write_pile_type(const EnteredPile& p) {
    empty_record();
    line("PILE TYPE : ");
    switch (p.type) {
        case PileType::STEEL_PIPE:
            line("Steel pipe pile or non-tapered portion of monotube pile");
            write_open_or_closed_end();
            break;
        case PileType::TIMBER: line("Timber pile"); break;
        case PileType::PRECAST_CONCRETE:
            if (p.perimeter != 0) {
                line("Precast concrete pile (Square/Rectangular/Orthogonal)");
            } else {
                line("Precast concrete pile (Circular/Tubular)");
                write_open_or_closed_end();
            }
            break;
        case PileType::STEP_TAPER: line("Raymond step-taper pile"); break;
        case PileType::UNIFORM_TAPER: line("Raymond Uniform taper pile"); break;
        case PileType::H_PILE: line("H-Pile/Steel Pile"); break;
        case PileType::TAPERED_MONOTUBE: line("Tapered portion of Monotube pile"); break;
        default: break;
    }

    // These four types count as tapered for the taper-angle line; a taper angle of 0 or less is
    // not shown.
    const bool tapered = p.type == PileType::TIMBER || p.type == PileType::STEP_TAPER ||
                         p.type == PileType::UNIFORM_TAPER || p.type == PileType::TAPERED_MONOTUBE;
    if (MethodFlags[ListedMethod::FHWA] == 1 && tapered && PileInput.taper_angle > 0) {
        write_record(report(), "(10X,'Angle of taper for a tapered pile  (degrees) =',F10.3)", {PileInput.taper_angle});
    }
}

void write_tip_averaging() {
    empty_record();
    line(" AVERAGE DEPTH TO ESTIMATE TIP RESISTANCE: ");
    switch (AnalysisOptions.tip_averaging_option) {
        case TipAveraging::NO_AVERAGING: line("- DO NOT AVERAGE TIP RESISTANCE OVER DEPTH"); break;
        case TipAveraging::ONE_AND_HALF_DIAMETERS: line("- USE 1.5 DIAMETERS ABOVE AND BELOW TIP"); break;
        case TipAveraging::THREE_DIAMETERS: line("- USE 3.0 DIAMETERS ABOVE AND BELOW TIP"); break;
        default: break;
    }
}

// The area of a single section computed from the entered shape; it is stored
// because the solver and the end-bearing profile read it. The computed forms
// come from diameters in millimetres in SI.
double computed_section_area(const EnteredPile& p) {
    const double od = p.outside_diameter;
    const double id = PileInput.inside_diameter;
    // A non-circular pile takes its entered tip area as it stands, with no SI conversion.
    if (p.non_circular) return p.tip_area;
    double area;
    if (is_tube(p)) {
        // Example: an SI pipe with an outside diameter of 300 mm and an inside diameter of 280 mm
        // gives (90000 − 78400) × QUARTER_PI_SHORT mm². The line below divides it by 10^6 to give
        // square metres.
        area = (od * od - id * id) * QUARTER_PI_SHORT;
    } else {
        area = od * od * QUARTER_PI_SHORT;
    }
    if (AnalysisOptions.unit_system != UnitSystem::ENGLISH) area = area / 1000.0 / 1000.0;
    return area;
}

void write_axial_stiffness(const EnteredPile& p) {
    empty_record();
    line("DATA FOR AXIAL STIFFNESS : ");
    write_record(report(), "(10X,'- MODULUS OF ELASTICITY     =',E10.3,1X,A3)",
                 {PileInput.elastic_modulus, UnitLabels.modulus});

    if (AreaTable.area_option >= AreaOption::TABLE) {
        line("- CROSS SECTION AREA ALONG PILE LENGTH");
        write_record(report(), "(10X,' DIST.,',A3,10X,' AREA,',A3)", {UnitLabels.length, UnitLabels.area});
        for (int i = 1; i <= AreaTable.point_count; ++i) {
            write_record(report(), "(10X,F10.2,10X,F10.2)", {AreaTable.distance[i], AreaTable.area[i]});
        }
    } else {
        // Only the COMPUTED option overwrites single_area. The other options below TABLE print the
        // area as it was read.
        if (AreaTable.area_option == AreaOption::COMPUTED) AreaTable.single_area = computed_section_area(p);
        write_record(report(), "(10X,'- CROSS SECTION AREA        =',F10.2,1X,A3)",
                     {AreaTable.single_area, UnitLabels.area});
    }
}

void write_noncircular_properties(const EnteredPile& p, double total_length, double stickup) {
    line("NONCIRCULAR PILE PROPERTIES : ");
    write_length_records(total_length, stickup);
    write_record(report(), "(10X,'- PERIMETER OF PILE         =',F10.2,1X,A3)", {p.perimeter, UnitLabels.small_length});
    write_record(report(), "(10X,'- TIP AREA OF PILE          =',F10.2,1X,A3)", {p.tip_area, UnitLabels.area});
    write_increment_records();
    write_printing_increment();
}

// A tube's enhanced end section, unless it runs the whole embedded length
// (compared exactly: the reader's default differs from it on purpose), and how
// its plug is taken.
void write_enhanced_end_and_plug() {
    if (PileInput.enhanced_end_length != PileInput.pile_length) {
        line("- LENGTH OF ENHANCED ");
        write_record(report(), "(10X,'  END SECTION               =',F10.2,1X,A3)",
                     {PileInput.enhanced_end_length, UnitLabels.length});
        line("- INTERNAL DIAMETER OF ");
        write_record(report(), "(10X,'  ENHANCED END SECTION      =',F10.2,1X,A3)",
                     {PileInput.enhanced_end_inside_diameter, UnitLabels.small_length});
    }
    const char* plug_text = nullptr;
    // Only these three plug conditions print a block; any other value prints no plug heading at
    // all.
    switch (AnalysisOptions.plug_condition) {
        case PlugCondition::COMPUTED: plug_text = "Internal Pile Plug Calculated by Program"; break;
        case PlugCondition::PLUGGED: plug_text = "Plugged for open-ended pile"; break;
        case PlugCondition::UNPLUGGED: plug_text = "Unplugged for open-ended pile"; break;
        default: break;
    }
    if (plug_text != nullptr) {
        empty_record();
        line("PLUGGED/UNPLUGGED CONDITIONS : ");
        line(plug_text);
    }
}

// A closed-ended precast tube has neither an enhanced end nor a plug.
void write_circular_properties(const EnteredPile& p, double total_length, double stickup) {
    line("CIRCULAR PILE PROPERTIES : ");
    // A tube prints its inside diameter and goes on to the enhanced end and plug; a solid circular
    // pile stops after the printing increment.
    const bool full_block = is_tube(p);
    write_record(report(), "(10X,'- OUTSIDE DIAMETER, OD      =',F10.2,1X,A3)",
                 {p.outside_diameter, UnitLabels.small_length});
    if (full_block) {
        write_record(report(), "(10X,'- INTERNAL DIAMETER, ID     =',F10.2,1X,A3)",
                     {PileInput.inside_diameter, UnitLabels.small_length});
    }
    write_length_records(total_length, stickup);
    write_increment_records();
    write_printing_increment();
    if (!full_block) return;
    // A closed steel pipe still reaches the enhanced end and plug block; only a closed precast
    // tube skips it.
    if (p.type == PileType::PRECAST_CONCRETE && PileInput.closed_end != 0) return;
    write_enhanced_end_and_plug();
}

void write_options_and_pile_data() {
    // The entered values are taken before anything below changes PileInput, so the blocks show the
    // pile as it was entered.
    const EnteredPile pile = entered_pile();
    write_banner_and_titles();
    // The modulus label is set here, once the unit system is known, and read by
    // every later table.
    if (AnalysisOptions.unit_system == UnitSystem::ENGLISH) UnitLabels.modulus.assign("PSI");
    else if (AnalysisOptions.unit_system == UnitSystem::SI) UnitLabels.modulus.assign("KPA");
    write_methods();
    write_loading();
    write_pile_type(pile);
    write_tip_averaging();
    write_axial_stiffness(pile);

    // From here on the pile length is the embedded length; the blocks print the
    // total length as entered.
    const double total_length = PileInput.pile_length;
    const double stickup = PileInput.stickup_length;
    // This changes PileInput for every later reader, and write_soil_tables also changes the batter
    // angle. Calling write_input_echo a second time would therefore subtract the stick-up twice
    // and convert the angle twice.
    PileInput.pile_length = PileInput.pile_length - PileInput.stickup_length;

    empty_record();
    if (pile.non_circular) write_noncircular_properties(pile, total_length, stickup);
    else write_circular_properties(pile, total_length, stickup);
}

// The order of the enumerators is the row order of SOIL_HEADINGS, which write_soil_heading indexes
// by the enumerator's value.
enum class SoilVariant { INPUT_ONLY, FHWA_ONLY, USACE_ONLY, FHWA_AND_USACE, INPUT_AND_FHWA, INPUT_AND_USACE, ALL_THREE };

SoilVariant soil_variant() {
    const bool f = MethodFlags[ListedMethod::FHWA] == 1;
    const bool a = MethodFlags[ListedMethod::ARMY_CORPS] == 1;
    long long sum = 0;
    // The sum counts every chosen method, so a sum above the FHWA and USACE flags means another
    // chosen method reads the entered Nq. Examples: FHWA alone gives a sum of 1 and FHWA_ONLY;
    // FHWA with API gives 2 and INPUT_AND_FHWA; FHWA with USACE gives 2 and FHWA_AND_USACE.
    for (int m = 1; m <= 9; ++m) sum += MethodFlags[m];
    // With neither chart method chosen, the table shows the entered Nq column, even when no method
    // is flagged at all.
    if (!f && !a) return SoilVariant::INPUT_ONLY;
    if (f && !a) return sum == 1 ? SoilVariant::FHWA_ONLY : SoilVariant::INPUT_AND_FHWA;
    if (a && !f) return sum == 1 ? SoilVariant::USACE_ONLY : SoilVariant::INPUT_AND_USACE;
    return sum == 2 ? SoilVariant::FHWA_AND_USACE : SoilVariant::ALL_THREE;
}

const char* const SOIL_HEADINGS[7][3] = {
    {"                  LATERAL    EFFECTIVE    FRICTION   BEARING",
     "          SOIL    EARTH      UNIT         ANGLE      CAPACITY",
     " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR"},
    {"                  LATERAL    EFFECTIVE    FRICTION      Nq",
     "          SOIL    EARTH      UNIT         ANGLE       FACTOR",
     " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      FHWA"},
    {"                  LATERAL    EFFECTIVE    FRICTION      Nq",
     "          SOIL    EARTH      UNIT         ANGLE       FACTOR",
     " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES     ARMY C."},
    {"                  LATERAL    EFFECTIVE    FRICTION      Nq          Nq",
     "          SOIL    EARTH      UNIT         ANGLE       FACTOR      FACTOR",
     " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      FHWA       ARMY C."},
    {"                  LATERAL    EFFECTIVE    FRICTION   BEARING        Nq",
     "          SOIL    EARTH      UNIT         ANGLE      CAPACITY     FACTOR",
     " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR        FHWA"},
    {"                  LATERAL    EFFECTIVE    FRICTION   BEARING        Nq",
     "          SOIL    EARTH      UNIT         ANGLE      CAPACITY     FACTOR",
     " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR       ARMY C."},
    {"                  LATERAL    EFFECTIVE    FRICTION   BEARING        Nq          Nq",
     "          SOIL    EARTH      UNIT         ANGLE      CAPACITY     FACTOR      FACTOR",
     " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR        FHWA        ARMY C."}};

const char* soil_type_text(double type) {
    if (type == 1.0) return "SAND";
    if (type == 2.0) return "CLAY";
    if (type == 3.0) return "SILT";
    // Any type other than 1, 2 or 3 fills the A4 field with four blanks.
    return "    ";
}

const char* const BLANK_63 = "(10X,53(' '))";

// Which Nq columns the soil table carries: the entered one when a method that
// reads it is chosen, and one per chart method chosen.
struct SoilColumns {
    SoilVariant variant;
    bool input_column;
    bool fhwa_column;
    bool usace_column;
    int chart_columns;
};

SoilColumns soil_columns() {
    SoilColumns c{};
    c.variant = soil_variant();
    const SoilVariant v = c.variant;
    c.input_column = v == SoilVariant::INPUT_ONLY || v == SoilVariant::INPUT_AND_FHWA ||
                     v == SoilVariant::INPUT_AND_USACE || v == SoilVariant::ALL_THREE;
    c.fhwa_column = v == SoilVariant::FHWA_ONLY || v == SoilVariant::FHWA_AND_USACE ||
                    v == SoilVariant::INPUT_AND_FHWA || v == SoilVariant::ALL_THREE;
    c.usace_column = v == SoilVariant::USACE_ONLY || v == SoilVariant::FHWA_AND_USACE ||
                     v == SoilVariant::INPUT_AND_USACE || v == SoilVariant::ALL_THREE;
    // The count is 0, 1 or 2 and decides whether a gap follows the entered Nq column.
    c.chart_columns = (c.fhwa_column ? 1 : 0) + (c.usace_column ? 1 : 0);
    return c;
}

void write_soil_heading(const SoilColumns& c) {
    const char* const* heading = SOIL_HEADINGS[static_cast<int>(c.variant)];
    write_record(report(), "(/,/,10X,'SOIL INFORMATIONS :')");
    write_record(report(), BLANK_63);
    for (int k = 0; k < 3; ++k) line(heading[k]);
    // The unit labels sit under the depth and unit-weight columns of the heading.
    write_record(report(), "(12X,A3,24X,A7)", {UnitLabels.length, UnitLabels.unit_weight});
}

// One row per soil point. A K or an entered Nq of zero is shown as the value
// the program takes in its place, marked; a row with a mark has the narrower
// unit-weight field so that its columns stay under the heading. The stored
// values are not changed.
void write_soil_rows(const SoilColumns& c) {
    const bool input_column = c.input_column;
    bool any_k_zero = false;
    bool any_nq_zero = false;
    const int n = SoilProfile.point_count;
    for (int i = 1; i <= n; ++i) {
        const double k_stored = SoilProfile.lateral_earth_pressure[i];
        const double nq_stored = SoilProfile.bearing_capacity_factor[i];
        const double phi = SoilProfile.friction_angle[i];
        if (k_stored == 0.0) any_k_zero = true;
        if (nq_stored == 0.0) any_nq_zero = true;
        const bool k_marked = k_stored == 0.0;
        const bool nq_marked = input_column && nq_stored == 0.0;
        const double k_shown = k_marked ? DEFAULT_K : k_stored;
        // The zero Nq is replaced by the API value at the friction angle less 5 degrees; a
        // friction angle of 30 reads the table at 25. It is shown only when the entered column is
        // printed.
        const double nq_shown = nq_stored == 0.0 ? lookup_api_nq(phi - 5) : nq_stored;

        std::string layout = "(10X,F7.2,3X,A4";
        std::vector<RecordValue> values = {SoilProfile.depth[i], soil_type_text(SoilProfile.soil_type[i])};
        if (!k_marked && !nq_marked) {
            // Both row layouts are 36 columns wide from K to the friction angle: 10+13+13 here,
            // and 10+2+11+13 in the marked form. This keeps the marked rows aligned with the
            // heading.
            layout += ",F10.2,F13.2,F13.2";
            values.insert(values.end(), {k_shown, SoilProfile.effective_unit_weight[i], phi});
            if (input_column) {
                layout += ",F10.2";
                values.push_back(nq_shown);
                // The 2X gap takes the place of the A2 mark, so the chart columns start where they
                // do in a marked row.
                if (c.chart_columns > 0) layout += ",2X";
            }
        } else {
            layout += ",F10.2,A2,F11.2,F13.2";
            values.insert(values.end(), {k_shown, k_marked ? "* " : "  ", SoilProfile.effective_unit_weight[i], phi});
            if (input_column) {
                layout += ",F10.2,A2";
                values.insert(values.end(), {nq_shown, nq_stored == 0.0 ? "**" : "  "});
            }
        }
        if (c.fhwa_column) {
            layout += ",F10.2,A2";
            // A chart Nq always carries the ** mark, because it is estimated from the friction
            // angle.
            values.insert(values.end(), {lookup_nq_fhwa(phi), "**"});
        }
        if (c.usace_column) {
            layout += ",F10.2,A2";
            values.insert(values.end(), {lookup_nq_army_corps(phi), "**"});
        }
        layout += ")";
        write_record(report(), parse_layout(layout), values);
    }

    const bool charts = c.variant != SoilVariant::INPUT_ONLY;
    // The ** note also appears when only chart columns are shown, since every chart value carries
    // the mark.
    if (any_k_zero || any_nq_zero || charts) empty_record();
    if (any_k_zero) line("*  VALUE ASSUMED BY THE PROGRAM ");
    if (any_nq_zero || charts) line("** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE");
}

// Limits and strengths; the user's unit resistances are stored in psf and
// shown in ksf in English.
void write_limits_table() {
    const bool english = AnalysisOptions.unit_system == UnitSystem::ENGLISH;
    const int n = SoilProfile.point_count;
    write_record(report(), "(/,/,10X,'MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ',/,10X,"
                           "'UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  UNIT END',/,10X,"
                           "'FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING',/,"
                           "12X,A3,7X,A3,8X,A3,7X,A3,15X,A3,7X,A3)",
                 {UnitLabels.stress, UnitLabels.stress, UnitLabels.stress, UnitLabels.stress, UnitLabels.stress,
                  UnitLabels.stress});
    bool any_limit_defaulted = false;
    // The row layout is parsed once and reused for every soil point.
    const RecordLayout limits_row = parse_layout("(9X,E9.2,A1,E9.2,A1,F11.2,F10.2,F7.2,F11.2,F10.2)");
    for (int i = 1; i <= n; ++i) {
        // A flag of exactly 1 marks a limit that was set to the large default value.
        const bool f_default = SoilProfile.friction_limit_defaulted[i] == 1;
        const bool b_default = SoilProfile.bearing_limit_defaulted[i] == 1;
        if (f_default || b_default) any_limit_defaulted = true;
        // Example: a unit skin friction of 2500 psf is shown as 2.50 ksf. SI values are shown as
        // stored.
        const double user_f = english ? SoilProfile.unit_skin_friction[i] / 1000.0 : SoilProfile.unit_skin_friction[i];
        const double user_q = english ? SoilProfile.unit_end_bearing[i] / 1000.0 : SoilProfile.unit_end_bearing[i];
        write_record(report(), limits_row,
                     {SoilProfile.max_unit_friction[i], f_default ? "*" : " ", SoilProfile.max_unit_bearing[i],
                      b_default ? "*" : " ", SoilProfile.undisturbed_shear_strength[i],
                      SoilProfile.remolded_shear_strength[i], SoilProfile.blow_count_or_ysr[i], user_f, user_q});
    }
    if (any_limit_defaulted) {
        empty_record();
        line("* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ");
        line("  WERE SET TO LARGE VALUES INDICATING THAT VESKO");
        line("  USES THE LIMITS SPECIFIED BY EACH SELECTED");
        line("  CRITERIA (IF ANY).");
    }
}

void write_lrfd_table() {
    write_record(report(), "(/,/,10X,'         LRFD FACTOR  LRFD FACTOR    ',/,10X,"
                           "'          ON UNIT      ON UNIT       ',/,10X,' DEPTH    FRICTION     BEARING   ',/,"
                           "12X,A3)",
                 {UnitLabels.length});
    const RecordLayout lrfd_row = parse_layout("(10X,F7.2,1X,F8.3,4X,F8.3)");
    for (int i = 1; i <= SoilProfile.point_count; ++i) {
        write_record(report(), lrfd_row,
                     {SoilProfile.depth[i], SoilProfile.lrfd_friction_factor[i], SoilProfile.lrfd_bearing_factor[i]});
    }
}

// The cone-penetration columns, only when a cone method can read them.
void write_cone_table() {
    // The cone table is printed only when cpt_methods_enabled is exactly 1.
    if (AnalysisOptions.cpt_methods_enabled != 1) return;
    const bool english = AnalysisOptions.unit_system == UnitSystem::ENGLISH;
    empty_record();
    write_record(report(), BLANK_63);
    write_record(report(), "(10X,'        PLASTIC    YIELD      Qc                             ',/,10X,"
                           "'         INDEX    STRESS     FROM                            ',/,10X,"
                           "' DEPTH     PI      RATIO     CPT                             ',/,"
                           "12X,A3,6X,'%',17X,A3)",
                 {UnitLabels.length, UnitLabels.stress});
    const RecordLayout cpt_row = parse_layout("(10X,F7.2,1X,F6.2,3X,F6.2,3X,E10.3)");
    for (int i = 1; i <= SoilProfile.point_count; ++i) {
        const double qc = english ? SoilProfile.qc[i] / 1000.0 : SoilProfile.qc[i];
        write_record(report(), cpt_row,
                     {SoilProfile.depth[i], SoilProfile.plasticity_index[i], SoilProfile.blow_count_or_ysr[i], qc});
    }
}

// The t-z parameters, which USACE load transfer does not read. A zero is shown
// as the default the curve builders take in its place, marked.
void write_load_transfer_parameters() {
    // This table is skipped when USACE is the load-transfer method.
    if (AnalysisOptions.load_transfer_method == ListedMethod::ARMY_CORPS) return;
    write_free_values(report());
    write_free_values(report());
    write_record(report(), BLANK_63);
    write_record(report(), "(/,10X,' DEPTH     Z PEAK      T RESIDUAL                          ',/,14X,A3,6X,A3)",
                 {UnitLabels.length, UnitLabels.small_length});
    bool z_defaulted = false;
    bool t_defaulted = false;
    const RecordLayout row = parse_layout("(10X,F7.2,3X,F7.3,1X,A2,4X,F6.2,1X,A2)");
    for (int i = 1; i <= SoilProfile.point_count; ++i) {
        const double z_stored = SoilProfile.z_peak[i];
        double z_shown;
        const char* z_mark = "  ";
        if (z_stored == 0.0) {
            // The default is shown in the unit of the outside diameter; an outside diameter of 24
            // in shows as 0.240 in, marked.
            z_shown = DEFAULT_Z_PEAK_RATIO * PileInput.outside_diameter;
            z_mark = "* ";
            z_defaulted = true;
        } else {
            // In SI a stored z peak is multiplied by 1000 for this column, which is labelled in
            // the small length unit; in English it is shown as stored.
            z_shown = AnalysisOptions.unit_system == UnitSystem::SI ? z_stored * 1000.0 : z_stored;
        }
        double t_shown = SoilProfile.t_residual[i];
        const char* t_mark = "  ";
        // Only a clay (type 2) with a zero t residual takes the default; a zero for any other soil
        // is shown as 0.00 with no mark.
        if (SoilProfile.soil_type[i] == 2.0 && SoilProfile.t_residual[i] == 0.0) {
            t_shown = DEFAULT_T_RESIDUAL;
            t_mark = "**";
            t_defaulted = true;
        }
        write_record(report(), row, {SoilProfile.depth[i], z_shown, z_mark, t_shown, t_mark});
    }
    if (z_defaulted) {
        empty_record();
        line("* DEFAULT VALUE = 0.01 D");
    }
    if (t_defaulted) {
        // The notes share one blank line before them, whichever of the two is printed first.
        if (!z_defaulted) empty_record();
        line("** DEFAULT VALUE = 0.9");
    }
}

void write_soil_tables() {
    const SoilColumns columns = soil_columns();
    write_soil_heading(columns);
    // From here on the batter angle is in radians.
    PileInput.batter_angle = PI_LONG * PileInput.batter_angle / 180.0;
    write_soil_rows(columns);
    write_limits_table();
    write_lrfd_table();
    write_cone_table();
    write_load_transfer_parameters();
}

}  // namespace

void write_input_echo() {
    // The pile data must be written before the soil tables. It replaces pile_length with the
    // embedded length, and the tables then turn the batter angle into radians.
    write_options_and_pile_data();
    write_soil_tables();
}

}  // namespace pile
