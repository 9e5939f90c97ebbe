# The 3D view of the HTML reports: three.js from npm (package.json and
# package-lock.json at the top of the tree) bundled with the view's own
# script by esbuild into one script, and that compiled into vardo, so that a
# report opens without a network. scripts/setup.sh installs Node.js and npm.
find_program(VARDO_NODE node REQUIRED)
find_program(VARDO_NPM npm REQUIRED)
set(viewer_source ${CMAKE_CURRENT_LIST_DIR})
set(viewer_build ${CMAKE_BINARY_DIR}/report-viewer)
file(MAKE_DIRECTORY ${viewer_build})
add_custom_command(
  OUTPUT ${viewer_build}/node_modules/.package-lock.json
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/package.json ${PROJECT_SOURCE_DIR}/package-lock.json ${viewer_build}
  COMMAND ${VARDO_NPM} ci --no-audit --no-fund --ignore-scripts --loglevel=error
  WORKING_DIRECTORY ${viewer_build}
  DEPENDS ${PROJECT_SOURCE_DIR}/package.json ${PROJECT_SOURCE_DIR}/package-lock.json
  COMMENT "Installing three.js and esbuild from package-lock.json"
  VERBATIM)
add_custom_command(
  OUTPUT ${viewer_build}/report_view.js
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${viewer_build}/node_modules
          ${viewer_build}/node_modules/.bin/esbuild ${viewer_source}/report_view.js --bundle --minify --format=iife
          --target=es2020 --log-level=warning --outfile=${viewer_build}/report_view.js
  DEPENDS ${viewer_source}/report_view.js ${viewer_build}/node_modules/.package-lock.json
  COMMENT "Bundling the report's 3D view"
  VERBATIM)
add_custom_command(
  OUTPUT ${viewer_build}/viewer_script.cpp
  COMMAND ${VARDO_NODE} ${viewer_source}/embed_script.mjs ${viewer_build}/report_view.js ${viewer_build}/viewer_script.cpp
  DEPENDS ${viewer_source}/embed_script.mjs ${viewer_build}/report_view.js
  VERBATIM)
target_sources(vardo_companion PRIVATE ${viewer_build}/viewer_script.cpp)
