// Names of the engine's fixed arrays, for the message of an index outside
// an array's bounds: an internal fault names the array it met.
#include <cstddef>
#include <string>

#include "capacity/end_bearing_records.hpp"
#include "common/records.hpp"
#include "run/array_names.hpp"
#include "run/run_records.hpp"
#include "settlement/load_transfer.hpp"

namespace pile {

namespace {

// Each entry holds the name as spelled in the source, the address of the object and its size in
// bytes. holds() uses the address and size to test whether an address falls inside the object.
struct NamedStorage {
    const char* name;
    const void* address;
    std::size_t size;
};

// #object turns the expression into its name, e.g. "SoilProfile.depth". sizeof gives the byte
// extent of the whole array or record named.
#define PILE_NAMED(object) {#object, &(object), sizeof(object)}

// Every array of the program-wide records.
const NamedStorage ARRAYS[] = {
    PILE_NAMED(MethodFlags.selected),
    PILE_NAMED(SoilProfile.depth),
    PILE_NAMED(SoilProfile.soil_type),
    PILE_NAMED(SoilProfile.lateral_earth_pressure),
    PILE_NAMED(SoilProfile.effective_unit_weight),
    PILE_NAMED(SoilProfile.friction_angle),
    PILE_NAMED(SoilProfile.bearing_capacity_factor),
    PILE_NAMED(SoilProfile.max_unit_friction),
    PILE_NAMED(SoilProfile.max_unit_bearing),
    PILE_NAMED(SoilProfile.undisturbed_shear_strength),
    PILE_NAMED(SoilProfile.remolded_shear_strength),
    PILE_NAMED(SoilProfile.blow_count_or_ysr),
    PILE_NAMED(SoilProfile.plasticity_index),
    PILE_NAMED(SoilProfile.qc),
    PILE_NAMED(SoilProfile.unit_skin_friction),
    PILE_NAMED(SoilProfile.unit_end_bearing),
    PILE_NAMED(SoilProfile.lrfd_friction_factor),
    PILE_NAMED(SoilProfile.lrfd_bearing_factor),
    PILE_NAMED(SoilProfile.adhesion_case_or_tip_movement),
    PILE_NAMED(SoilProfile.z_peak),
    PILE_NAMED(SoilProfile.t_residual),
    PILE_NAMED(SoilProfile.friction_limit_defaulted),
    PILE_NAMED(SoilProfile.bearing_limit_defaulted),
    PILE_NAMED(CptProfile.depth),
    PILE_NAMED(CptProfile.qc),
    PILE_NAMED(AreaTable.area),
    PILE_NAMED(AreaTable.distance),
    PILE_NAMED(VerificationDepths.depth),
    PILE_NAMED(TzMultiplierTable.depth),
    PILE_NAMED(TzMultiplierTable.t_multiplier),
    PILE_NAMED(TzMultiplierTable.z_multiplier),
    PILE_NAMED(TipMovementList.movement),
    PILE_NAMED(SublayerProfile.top_depth),
    PILE_NAMED(SublayerProfile.bottom_depth),
    PILE_NAMED(SublayerProfile.thickness),
    PILE_NAMED(SublayerProfile.soil_type),
    PILE_NAMED(SublayerProfile.lateral_earth_pressure),
    PILE_NAMED(SublayerProfile.effective_unit_weight),
    PILE_NAMED(SublayerProfile.friction_angle),
    PILE_NAMED(SublayerProfile.bearing_capacity_factor),
    PILE_NAMED(SublayerProfile.max_unit_friction),
    PILE_NAMED(SublayerProfile.max_unit_bearing),
    PILE_NAMED(SublayerProfile.undisturbed_shear_strength),
    PILE_NAMED(SublayerProfile.remolded_shear_strength),
    PILE_NAMED(SublayerProfile.blow_count_or_ysr),
    PILE_NAMED(SublayerProfile.plasticity_index),
    PILE_NAMED(SublayerProfile.qc),
    PILE_NAMED(SublayerProfile.unit_skin_friction),
    PILE_NAMED(SublayerProfile.unit_end_bearing),
    PILE_NAMED(SublayerProfile.lrfd_friction_factor),
    PILE_NAMED(SublayerProfile.lrfd_bearing_factor),
    PILE_NAMED(SublayerProfile.adhesion_case),
    PILE_NAMED(SublayerProfile.tip_reference_movement),
    PILE_NAMED(SublayerProfile.effective_stress),
    PILE_NAMED(SublayerProfile.limited_effective_stress),
    PILE_NAMED(DepthGrid.coordinate),
    PILE_NAMED(DepthGrid.unit_friction),
    PILE_NAMED(DepthGrid.capped_unit_friction),
    PILE_NAMED(DepthGrid.side_increment),
    PILE_NAMED(DepthGrid.side_capacity),
    PILE_NAMED(DepthGrid.weighted_side_capacity),
    PILE_NAMED(DepthGrid.end_bearing),
    PILE_NAMED(DepthGrid.plug_length),
    PILE_NAMED(MethodProfiles.unit_friction_pairs),
    PILE_NAMED(MethodProfiles.lambda_unit_friction),
    PILE_NAMED(MethodProfiles.lambda_side_capacity),
    PILE_NAMED(MethodProfiles.fhwa_unit_friction),
    PILE_NAMED(MethodProfiles.fhwa_side_capacity),
    PILE_NAMED(MethodProfiles.fhwa_end_bearing),
    PILE_NAMED(MethodProfiles.fhwa_plug_length),
    PILE_NAMED(MethodProfiles.army_corps_end_bearing),
    PILE_NAMED(MethodProfiles.army_corps_plug_length),
    PILE_NAMED(MethodProfiles.user_side_capacity),
    PILE_NAMED(MethodProfiles.user_tip_capacity),
    PILE_NAMED(MethodProfiles.saved_capped_friction),
    PILE_NAMED(MethodProfiles.user_tip_copy),
    PILE_NAMED(PlugState.state),
    PILE_NAMED(ResultColumns.depth_column),
    PILE_NAMED(ResultColumns.length_column),
    PILE_NAMED(ResultColumns.fhwa_total),
    PILE_NAMED(ResultColumns.army_corps_total),
    PILE_NAMED(ResultColumns.lambda_total),
    PILE_NAMED(ResultColumns.user_total),
    PILE_NAMED(ResultColumns.method_total),
    PILE_NAMED(ResultColumns.lambda_end_bearing),
    PILE_NAMED(HandOver.ran),
    PILE_NAMED(HandOver.unfactored_end_bearing),
    PILE_NAMED(SublayerResults.unit_end_bearing),
    PILE_NAMED(SublayerResults.annulus_force),
    PILE_NAMED(SublayerResults.inner_unit_friction),
    PILE_NAMED(SublayerResults.inner_friction_force),
    PILE_NAMED(PlugWork.node_annulus_force),
    PILE_NAMED(PlugWork.plug_friction),
    PILE_NAMED(PlugWork.plug_friction_increment),
    PILE_NAMED(PlugWork.counted_plug_friction),
    PILE_NAMED(TzCurveTable.number),
    PILE_NAMED(TzCurveTable.point_count),
    PILE_NAMED(TzCurveTable.depth),
    PILE_NAMED(TzCurveTable.curve_kind),
    PILE_NAMED(TzCurveTable.t_max),
    PILE_NAMED(TzCurveTable.friction_angle),
    PILE_NAMED(TzCurveTable.load_transfer),
    PILE_NAMED(TzCurveTable.movement),
    PILE_NAMED(QzCurve.tip_load),
    PILE_NAMED(QzCurve.tip_movement),
    PILE_NAMED(PileSectionTable.distance),
    PILE_NAMED(PileSectionTable.axial_stiffness),
    PILE_NAMED(LoadSettlementCurve.tip_movement),
    PILE_NAMED(LoadSettlementCurve.tip_load),
    PILE_NAMED(LoadSettlementCurve.top_load),
    PILE_NAMED(LoadSettlementCurve.top_movement),
};

// The records that hold them, for an array not listed above.
const NamedStorage RECORDS[] = {
    PILE_NAMED(MethodFlags),
    PILE_NAMED(SoilProfile),
    PILE_NAMED(CptProfile),
    PILE_NAMED(AreaTable),
    PILE_NAMED(VerificationDepths),
    PILE_NAMED(TzMultiplierTable),
    PILE_NAMED(TipMovementList),
    PILE_NAMED(SublayerProfile),
    PILE_NAMED(DepthGrid),
    PILE_NAMED(MethodProfiles),
    PILE_NAMED(PlugState),
    PILE_NAMED(ResultColumns),
    PILE_NAMED(HandOver),
    PILE_NAMED(SublayerResults),
    PILE_NAMED(PlugWork),
    PILE_NAMED(TzCurveTable),
    PILE_NAMED(QzCurve),
    PILE_NAMED(PileSectionTable),
    PILE_NAMED(LoadSettlementCurve),
};

#undef PILE_NAMED

// The range is half-open, from begin up to but not including begin + size. For a 800-byte record,
// the address begin + 800 is not held. That is the first byte after the record.
bool holds(const NamedStorage& storage, const void* address) {
    const auto* begin = static_cast<const unsigned char*>(storage.address);
    const auto* at = static_cast<const unsigned char*>(address);
    return at >= begin && at < begin + storage.size;
}

}  // namespace

// Exact starts of listed arrays are checked before any containment test. If an array is a record's
// first member, its address equals the record's own address. For example, an array at offset 0 of
// SoilProfile is then named by its own entry and not reported as "byte 0 of SoilProfile". An
// address inside an array, past its first byte, matches no ARRAYS entry and falls through to the
// record search.
std::string describe_array(const void* address) {
    for (const NamedStorage& a : ARRAYS) {
        if (a.address == address) return a.name;
    }
    // The first record whose byte range contains the address wins. Records are tried in the listed
    // order.
    for (const NamedStorage& r : RECORDS) {
        if (holds(r, address)) {
            // The offset is counted in bytes from the start of the record. An address 16 bytes
            // past the start of CptProfile gives "an array at byte 16 of CptProfile".
            const auto offset = static_cast<const unsigned char*>(address) - static_cast<const unsigned char*>(r.address);
            return "an array at byte " + std::to_string(offset) + " of " + r.name;
        }
    }
    // Reached for any address that is neither the start of a listed array nor inside a listed
    // record.
    return "an array outside the program-wide records";
}

}  // namespace pile
