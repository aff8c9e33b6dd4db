#pragma once
// The user-specified load-transfer units, printed as the "GENERAL METHOD"
// (ListedMethod 5, MethodCode 9).

namespace pile {

// The side capacity of every grid node from the sublayers' user unit skin
// friction, and the tip capacity from their user unit end bearing (before
// the LRFD bearing factor), into MethodProfiles.user_side_capacity and
// user_tip_capacity; node depths into DepthGrid.coordinate.
void compute_skin_friction_user_units();

}  // namespace pile
