# DRUV.exe run as a separate process, as users and OLE start it. They share the prefix's
# registration of the program, so they take one lock; those that show the program's windows run
# alone, so that no other test's screenshot or pointer meets them on the shared display.
add_library(druv_process STATIC druv_process.cpp)
target_include_directories(druv_process PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/symbol)
target_link_libraries(druv_process PUBLIC shlwapi advapi32 user32)
add_win_test(druv_program_test SOURCES druv_program_test.cpp LIBS druv_process DISPLAY
  PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
add_dependencies(druv_program_test DRUV trellimo_tlb)
# Any type library serves the test of the one beside the program: the control's.
target_compile_definitions(druv_program_test PRIVATE "TRELLIMO_TLB_PATH=\"Z:${CMAKE_BINARY_DIR}/control/Trellimo.tlb\"")
target_link_libraries(druv_program_test PRIVATE oleaut32 ole32)
add_win_test(druv_client_test SOURCES druv_client_test.cpp LIBS druv_process symbol_fixture ole32 oleaut32 DISPLAY
  PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
target_include_directories(druv_client_test PRIVATE ${CMAKE_SOURCE_DIR}/symbol/tests)
add_dependencies(druv_client_test DRUV)
# The editor as a user drives it; it leaves screenshots in the build tree's screenshots folder.
add_win_test(druv_editor_test SOURCES druv_editor_test.cpp LIBS druv_process ole32 DISPLAY
  PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
target_include_directories(druv_editor_test PRIVATE ${PROJECT_SOURCE_DIR}/framework/frames
  ${PROJECT_SOURCE_DIR}/server/model)
target_compile_definitions(druv_editor_test PRIVATE "DRUV_SCREENSHOT_DIR=\"Z:${CMAKE_BINARY_DIR}/screenshots\"")
add_dependencies(druv_editor_test DRUV)
add_win_test(druv_resources_test SOURCES druv_resources_test.cpp ${PROJECT_SOURCE_DIR}/server/about_dlg.cpp
  LIBS druv_process framework version)
target_include_directories(druv_resources_test PRIVATE ${PROJECT_SOURCE_DIR}/server)
use_cp932_literals(druv_resources_test.cpp)
add_dependencies(druv_resources_test DRUV)
add_win_test(druv_container_test SOURCES druv_container_test.cpp LIBS druv_process ole32 oleaut32 uuid DISPLAY
  PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
add_dependencies(druv_container_test DRUV)
# In-place activation inside a container of the test's own; a screenshot of it goes to
# screenshots/.
add_win_test(druv_inplace_test SOURCES druv_inplace_test.cpp inplace_container.cpp
  LIBS druv_process dialog_driver ole32 oleaut32 uuid comctl32 DISPLAY
  PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
target_include_directories(druv_inplace_test PRIVATE ${PROJECT_SOURCE_DIR}/server/model)
use_cp932_literals(druv_inplace_test.cpp)
target_compile_definitions(druv_inplace_test PRIVATE "DRUV_SCREENSHOT_DIR=\"Z:${CMAKE_BINARY_DIR}/screenshots\"")
add_dependencies(druv_inplace_test DRUV)
add_win_test(druv_inplace_menu_test SOURCES druv_inplace_menu_test.cpp LIBS druv_process framework ole32)
use_cp932_literals(druv_inplace_menu_test.cpp)
add_dependencies(druv_inplace_menu_test DRUV)
# The same with the container in the test's process, where Wine draws the object's windows and
# lets the container show the shared menu; its screenshot goes to screenshots/ too.
add_win_test(druv_inplace_here_test SOURCES druv_inplace_here_test.cpp inplace_container.cpp
  ${PROJECT_SOURCE_DIR}/server/inplace_frame.cpp
  LIBS druv_process druv_document dialog_driver testsupport ole32 oleaut32 uuid comctl32 DISPLAY
  PROPERTIES RUN_SERIAL TRUE)
target_include_directories(druv_inplace_here_test PRIVATE ${PROJECT_SOURCE_DIR}/framework/frames)
use_cp932_literals(druv_inplace_here_test.cpp)
target_compile_definitions(druv_inplace_here_test PRIVATE "DRUV_SCREENSHOT_DIR=\"Z:${CMAKE_BINARY_DIR}/screenshots\"")
add_dependencies(druv_inplace_here_test DRUV)
