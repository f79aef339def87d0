# Writes the Material Icons font cut down to the glyphs the program draws, under a family name of its own.
# cmake -DLIST=<header with materialIconGlyphs> -DFONT=<whole font> -DOUT=<font to write> -DPYFTSUBSET=<pyftsubset>
#       -DTTX=<ttx> -P MaterialIconsSubset.cmake
# The code points come from the list in the header ({"name", 0xE145} lines); both tools come with fonttools.
file(READ "${LIST}" source)
string(REGEX MATCHALL "\\{\"[a-z0-9_]+\", 0x[0-9A-Fa-f]+\\}" entries "${source}")
set(unicodes "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*0x([0-9A-Fa-f]+).*" "U+\\1" unicode "${entry}")
  list(APPEND unicodes "${unicode}")
endforeach()
if(NOT unicodes)
  message(FATAL_ERROR "No Material icons listed in ${LIST}")
endif()
list(JOIN unicodes "," unicodes)

get_filename_component(folder "${OUT}" DIRECTORY)
set(work "${OUT}.work")
file(MAKE_DIRECTORY "${folder}" "${work}")
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Failed: ${ARGN}")
  endif()
endfunction()

# No layout tables: the program draws each icon by its code point, not through the font's name ligatures.
run("${PYFTSUBSET}" "${FONT}" "--unicodes=${unicodes}" "--layout-features=" "--output-file=${work}/cut.ttf")
# A family name of its own: the whole font is often installed on the system under "Material Icons" (as TTF, WOFF
# and WOFF2), and the font lookup would otherwise pick one of those rather than the font compiled in.
run("${TTX}" -q -f -t name -o "${work}/name.ttx" "${work}/cut.ttf")
file(READ "${work}/name.ttx" names)
string(REPLACE "MaterialIcons-Regular" "KorvaneMaterialIcons-Regular" names "${names}")
string(REPLACE "Material Icons" "Korvane Material Icons" names "${names}")
file(WRITE "${work}/name.ttx" "${names}")
run("${TTX}" -q -f -m "${work}/cut.ttf" -o "${OUT}" "${work}/name.ttx")
file(REMOVE_RECURSE "${work}")
