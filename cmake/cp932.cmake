# use_cp932_literals(target|source...): string literals holding Japanese text are stored as
# code page 932 bytes, the system's own text encoding.
function(use_cp932_literals)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "-finput-charset=UTF-8;-fexec-charset=CP932")
endfunction()
