# Save files pass both ways between the game and the .NET runtime's BinaryFormatter (mono):
# a C# program with the same record classes writes and reads files, both sides dump JSON.
# Reported as skipped where mono cannot run.
add_executable(save_interop_check ${PROJECT_SOURCE_DIR}/tools/save-interop/SaveInteropCheck.cpp)
target_link_libraries(save_interop_check PRIVATE ${DICHROMA_LINK_ALL} dichroma_flags)
target_compile_definitions(save_interop_check PRIVATE
  SAVE_INTEROP_SOURCE="${PROJECT_SOURCE_DIR}/tools/save-interop/SaveInterop.cs")
add_test(NAME save_interop COMMAND save_interop_check ${CMAKE_CURRENT_BINARY_DIR}/save-interop)
set_tests_properties(save_interop PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
