# Data Matrix ECC 200 encoder, one file per stage.
target_sources(matrix PRIVATE
  dm_tables.cpp dm_plan_text.cpp dm_characters.cpp dm_lookahead.cpp dm_planning.cpp
  dm_encodation.cpp dm_reed_solomon.cpp dm_placement.cpp dm_matrix.cpp dm_encoder.cpp)

add_win_test(dm_codewords_test SOURCES tests/dm_codewords_test.cpp LIBS matrix)
add_win_test(dm_symbol_test SOURCES tests/dm_symbol_test.cpp LIBS matrix)
add_win_test(dm_roundtrip_test SOURCES tests/dm_roundtrip_test.cpp LIBS matrix)
add_benchmark(dm_bench SOURCES bench/dm_bench.cpp LIBS matrix)
