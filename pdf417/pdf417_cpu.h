// Whether the kit uses the processor's SSE2 instructions for its wide loops (the division
// register's sums, the image's row stores): when the processor has them, unless turned off.
#pragma once

bool Pdf417UseSse2();
// Tests turn SSE2 off to check the plain paths against the same results.
void Pdf417AllowSse2(bool allowed);
