# MaxiCode encoder (modes 2 to 5, structured append).
target_sources(matrix PRIVATE
  maxi_codeset.cpp
  maxi_codewords.cpp
  maxi_modulemap.cpp
  maxi_encoder.cpp)

add_win_test(maxi_codeset_test SOURCES tests/maxi_codeset_test.cpp LIBS matrix)
add_win_test(maxi_codewords_test SOURCES tests/maxi_codewords_test.cpp LIBS matrix)
add_win_test(maxi_modulemap_test SOURCES tests/maxi_modulemap_test.cpp LIBS matrix)
add_win_test(maxi_encoder_test SOURCES tests/maxi_encoder_test.cpp LIBS matrix)
add_win_test(maxi_roundtrip_test
  SOURCES tests/maxi_roundtrip_test.cpp tests/maxi_test_render.cpp LIBS matrix)
