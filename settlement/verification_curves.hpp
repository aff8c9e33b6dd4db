#pragma once
// The t-z curves at the depths the input lists for verification.

namespace pile {

void write_verification_tz_curves();

}  // namespace pile
