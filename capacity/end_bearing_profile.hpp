#pragma once
// The end bearing along the pile: the tip force averaged around each node,
// the plug decision of an open-ended pile, and the self weight in tension.

namespace pile {

void compute_end_bearing_profile();

}  // namespace pile
