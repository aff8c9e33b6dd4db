#pragma once
// Revised Lambda side resistance (ListedMethod 3, MethodCode 3).

namespace pile {

// The LRFD-weighted side capacity and the unit skin friction of every grid
// node, into MethodProfiles.lambda_side_capacity, lambda_unit_friction and
// DepthGrid.weighted_side_capacity; node depths into DepthGrid.coordinate.
// Leaves DepthGrid.unit_friction, capped_unit_friction, side_increment and
// side_capacity as they are.
void compute_skin_friction_revised_lambda();

}  // namespace pile
