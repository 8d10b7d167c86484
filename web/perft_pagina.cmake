# perft in the page: the generator, the legality test, the table walk and the
# comparison's reasons as a WebAssembly ES module for a module Web Worker.  One process:
# none of perft's forked processes, pipes or other engine.  The page runs one a
# core, each in INITIAL_MEMORY (perft_confronto.js's MEMORIA_LAVORATORE_MB).
add_executable(perft_pagina ${CMAKE_CURRENT_SOURCE_DIR}/perft_pagina.cpp)
target_link_libraries(perft_pagina PRIVATE perft_conteggio perft_confronto gendebug_testi)
target_link_options(perft_pagina PRIVATE
  -sMODULARIZE -sEXPORT_ES6 -sEXPORT_NAME=CreaPerft -sENVIRONMENT=worker -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH
  -sINITIAL_MEMORY=25165824
  "-sEXPORTED_FUNCTIONS=['_perft_radici','_perft_conta','_perft_incollato']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall']")
set_target_properties(perft_pagina PROPERTIES OUTPUT_NAME ${SCACCHI_PERFT_PAGINA} RUNTIME_OUTPUT_DIRECTORY ${SCACCHI_WEB_USCITA})

foreach(file perft_lavoro.js perft_vista.js perft_confronto.js perft_vista.css)
  add_custom_command(OUTPUT ${SCACCHI_WEB_USCITA}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${SCACCHI_WEB_USCITA}/${file}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  list(APPEND copie ${SCACCHI_WEB_USCITA}/${file})
endforeach()
