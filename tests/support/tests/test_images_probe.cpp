// Run by test_images_test only: one test that passes and one that fails, each with an image.
#include <gtest/gtest.h>

#include "decoder.h"
#include "test_images.h"

namespace {

Raster Dot() {
  Raster r;
  r.width = r.height = 1;
  r.dark = {1};
  return r;
}

TEST(Probe, Passes) { WriteImage(Dot(), "probe-pass"); }

TEST(Probe, Fails) {
  NoteDecodedImages({WriteImage(Dot(), "probe-fail")});
  ADD_FAILURE() << "probe failure";
}

}  // namespace
