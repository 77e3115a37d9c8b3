# The installed game: `cmake --install` into a staging tree, played from there with the source tree
# hidden; and the .deb, built with CPack and checked with lintian, installed and removed in a
# private dpkg root. Both use this build's program (the test build in ./test).
add_test(NAME install.layout
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/check-install.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
set_tests_properties(install.layout PROPERTIES TIMEOUT 600 RESOURCE_LOCK dichroma_install)
add_test(NAME install.package
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/check-package.sh ${PROJECT_BINARY_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/package-check)
set_tests_properties(install.package PROPERTIES TIMEOUT 900 SKIP_RETURN_CODE 77 RESOURCE_LOCK dichroma_install)
