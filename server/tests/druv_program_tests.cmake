# DRUV.exe run as a separate process, as users and OLE start it. They share the prefix's
# registration of the program, so they take one lock; those that show the program's windows run
# alone, so that no other test's screenshot or pointer meets them on the shared display.
add_library(druv_process STATIC druv_process.cpp druv_client.cpp)
target_include_directories(druv_process PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/symbol
  ${PROJECT_SOURCE_DIR}/server/model)
target_link_libraries(druv_process PUBLIC shlwapi advapi32 user32 ole32 oleaut32 uuid)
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
# Closing the user's windows, where documents and the program end the way every MDI program's
# do; and a user's program that an automation client shares.
foreach(t druv_close_test druv_shared_test)
  add_win_test(${t} SOURCES ${t}.cpp LIBS druv_process DISPLAY
    PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
  target_include_directories(${t} PRIVATE ${PROJECT_SOURCE_DIR}/framework/frames ${PROJECT_SOURCE_DIR}/server/model)
  use_cp932_literals(${t}.cpp)
  add_dependencies(${t} DRUV)
endforeach()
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
# A MaxiCode made in the settings dialog of the program, as its object's container draws it; the
# symbol is compared with the symbol object's own picture and read.
add_win_test(druv_maxicode_test SOURCES druv_maxicode_test.cpp
  LIBS druv_process dialog_driver symbol_fixture ole32 oleaut32 uuid DISPLAY
  PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
target_include_directories(druv_maxicode_test PRIVATE ${CMAKE_SOURCE_DIR}/symbol/tests ${PROJECT_SOURCE_DIR}/server/model)
use_cp932_literals(druv_maxicode_test.cpp)
add_dependencies(druv_maxicode_test DRUV)
# Run without a display, where the program cannot make its main frame.
add_win_test(druv_no_display_test SOURCES druv_no_display_test.cpp LIBS druv_process)
add_dependencies(druv_no_display_test DRUV)
# The settings dialog and the about box over the program's windows, and a container under them.
add_win_test(druv_modal_test SOURCES druv_modal_test.cpp LIBS druv_process ole32 oleaut32 uuid DISPLAY
  PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
target_include_directories(druv_modal_test PRIVATE ${PROJECT_SOURCE_DIR}/framework/frames
  ${PROJECT_SOURCE_DIR}/server/model)
add_dependencies(druv_modal_test DRUV)
# File > Update of an object opened in DRUV's window, into a container of the test's own.
add_win_test(druv_update_test SOURCES druv_update_test.cpp inplace_container.cpp LIBS druv_process uuid DISPLAY
  PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
use_cp932_literals(druv_update_test.cpp)
add_dependencies(druv_update_test DRUV)
# A client's loads, new documents and saves of an object of DRUV.exe.
add_win_test(druv_persist_test SOURCES druv_persist_test.cpp LIBS druv_process DISPLAY
  PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
add_dependencies(druv_persist_test DRUV)
# The user's saves and opens of files: read-only targets, minimised windows, long names.
add_win_test(druv_save_test SOURCES druv_save_test.cpp LIBS druv_process testsupport DISPLAY
  PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
target_include_directories(druv_save_test PRIVATE ${PROJECT_SOURCE_DIR}/framework/frames)
use_cp932_literals(druv_save_test.cpp)
add_dependencies(druv_save_test DRUV)
# The Hide verb of an object opened in the program's window, in a program that the user started
# and in one that OLE started.
add_win_test(druv_hide_test SOURCES druv_hide_test.cpp inplace_container.cpp LIBS druv_process uuid DISPLAY
  PROPERTIES RESOURCE_LOCK druv_registration RUN_SERIAL TRUE)
target_include_directories(druv_hide_test PRIVATE ${PROJECT_SOURCE_DIR}/framework/frames)
add_dependencies(druv_hide_test DRUV)
