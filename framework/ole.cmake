# The control side of the framework: OLE control base, class factories, self-registration and
# property exchange, over the system's COM and OLE.
target_sources(framework PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/olestring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olemodule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/oledllmain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olefactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/oletypelib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/oleconnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/propexchange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/propexchange_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/propexchange_bag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olecontrol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olecontrol_dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olecontrol_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olecontrol_object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olecontrol_inplace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olecontrol_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/olecontrol_persist.cpp)
target_link_libraries(framework PUBLIC ole32 oleaut32 uuid advapi32)

add_win_test(framework_propexchange_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/propexchange_test.cpp LIBS framework)
