# The page's module of the facts it shares with the programs, costanti.js,
# written at build time by costanti.cpp (natively, or as WebAssembly run by
# node in the page's build): SCACCHI_PROGRAMMI_PAGINA, the terminal programs
# the page runs, names their targets too.
set(SCACCHI_PROGRAMMI_PAGINA gendebug gendebug-b stepper)
set(SCACCHI_PERFT_PAGINA perft)
set(costanti_sorgente ${CMAKE_CURRENT_LIST_DIR}/costanti.cpp)

# costanti.js into the folder `cartella`, from a target costanti_pagina.
function(scacchi_costanti_pagina cartella)
  add_executable(costanti_pagina ${costanti_sorgente})
  target_include_directories(costanti_pagina PRIVATE ${PROJECT_SOURCE_DIR})
  string(REPLACE ";" " " programmi "${SCACCHI_PROGRAMMI_PAGINA}")
  target_compile_definitions(costanti_pagina PRIVATE SCACCHI_PROGRAMMI_PAGINA="${programmi}"
    SCACCHI_PERFT_PAGINA="${SCACCHI_PERFT_PAGINA}")
  # The WebAssembly build's program runs on node; emscripten's own emulator
  # line asks for a flag that newer nodes refuse.
  set(esecutore)
  if(EMSCRIPTEN)
    find_program(SCACCHI_NODE NAMES node nodejs REQUIRED)
    set(esecutore ${SCACCHI_NODE})
  endif()
  add_custom_command(OUTPUT ${cartella}/costanti.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${cartella}
    COMMAND ${esecutore} $<TARGET_FILE:costanti_pagina> > ${cartella}/costanti.js
    DEPENDS costanti_pagina)
endfunction()
