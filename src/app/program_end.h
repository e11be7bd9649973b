#pragma once
// How the process ends once its event loop has returned.

namespace tavrelo {

// On Wayland, ends the process with `status` at once, leaving Qt's Wayland platform
// untorn; elsewhere returns `status`, for main to return after the usual teardown.
int endProgram(int status);

}  // namespace tavrelo
