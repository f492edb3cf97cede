# QR Code Model 1, Model 2 and Micro QR encoder, one file per stage.
target_sources(matrix PRIVATE
  qr_state.cpp qr_tables.cpp qr_bitstream.cpp qr_version.cpp qr_segment.cpp qr_rs.cpp
  qr_format.cpp qr_layout.cpp qr_placement.cpp qr_mask.cpp qr_encoder.cpp)
add_win_test(qr_roundtrip_test SOURCES tests/qr_roundtrip_test.cpp LIBS matrix)
add_win_test(qr_bitstream_test SOURCES tests/qr_bitstream_test.cpp LIBS matrix)
add_win_test(qr_version_test SOURCES tests/qr_version_test.cpp LIBS matrix)
add_win_test(qr_segment_test SOURCES tests/qr_segment_test.cpp LIBS matrix)
add_win_test(qr_rs_test SOURCES tests/qr_rs_test.cpp LIBS matrix)
add_win_test(qr_layout_test SOURCES tests/qr_layout_test.cpp LIBS matrix)
add_win_test(qr_mask_test SOURCES tests/qr_mask_test.cpp LIBS matrix)
add_win_test(qr_encoder_test SOURCES tests/qr_encoder_test.cpp LIBS matrix)
add_win_test(qr_model1_test SOURCES tests/qr_model1_test.cpp LIBS matrix)
add_benchmark(qr_bench SOURCES bench/qr_bench.cpp LIBS matrix symbol)
