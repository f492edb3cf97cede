// The images that tests write for the decoders last only as long as their test is in doubt:
// each is tied to the running GoogleTest test, removed when that test passes and kept, with
// its path in the output, when it fails.
#pragma once
#include <string>
#include <vector>

// Ties a written image to the running test (or to the whole program outside a test).
void TieImageToTest(const std::string& unixPath);
// The images a decoder has just read: a failure that follows names them.
void NoteDecodedImages(const std::vector<std::string>& unixPaths);
