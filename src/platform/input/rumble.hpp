#pragma once
// A short buzz the player feels: every open game pad rumbles (SDL's rumble) and, in a browser,
// the phone vibrates. Where neither is there (headless runs, a desktop without a pad) nothing
// happens; every request is counted, for tests.
namespace engine::rumble {

// strength 0..1 of the pad's motors; milliseconds of the buzz.
void buzz(float strength, int milliseconds);
// Buzzes asked for since the process started.
unsigned long requests();

} // namespace engine::rumble
