# Each library reaches the headers of its own folder and of the libraries
# it links, and no others: a folder's headers are found through a root of
# their own that holds only a link to that folder, so "render/box_layout.h"
# resolves in a target that links pakuma_render and nowhere else.
# pakuma_include_root(target PUBLIC|PRIVATE folder)
function(pakuma_include_root target scope folder)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The version, in one generated header that the programs and the about box
# include; the targets that show it link pakuma_version.
configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${PROJECT_BINARY_DIR}/include-roots/version/pakuma_version.h @ONLY)
add_library(pakuma_version INTERFACE)
target_include_directories(pakuma_version INTERFACE ${PROJECT_BINARY_DIR}/include-roots/version)
