# cmake -DGRAFO=FILE -DRADICE=DIR -DLIBRERIA=TARGET -P portabili.cmake
#
# Fails when LIBRERIA, which the page links, is not portable: when it links,
# directly or through another library, a target marked SCACCHI_POSIX (one the
# page's build cannot have), or when one of its sources, or a header of the
# project that they include at any depth, includes a POSIX header.  GRAFO is
# written by tests/perft/CMakeLists.txt at configure time: for each library
# reached from perft's, PROFONDI_<t> its libraries, POSIX_<t> whether it is
# marked, DRIVER_<t> whether it is a driver, SORGENTI_<t> its sources.  Each fault is one line on standard error
# naming the library or the file and the header.

cmake_minimum_required(VERSION 3.25)
include(${GRAFO})

# Headers of POSIX and of Linux, not of C or C++: a portable file uses the
# C++ library (<csignal>, <ctime>) and nothing else of the system.
set(POSIX_DI_NOME aio.h cpio.h dirent.h dlfcn.h fcntl.h fmtmsg.h fnmatch.h ftw.h glob.h grp.h iconv.h langinfo.h
  libgen.h monetary.h mqueue.h ndbm.h netdb.h nl_types.h poll.h pthread.h pwd.h regex.h sched.h search.h
  semaphore.h signal.h spawn.h strings.h stropts.h syslog.h tar.h termios.h trace.h ulimit.h unistd.h utime.h
  utmpx.h wordexp.h)
set(POSIX_DI_CARTELLA "^(sys|arpa|net|netinet|linux|asm)/")

set(guasti 0)

# The libraries LIBRERIA links, at any depth, each with the one that links it.
# A library marked SCACCHI_DRIVER has a build of its own for each platform
# (the console: the terminal here, the page's driver in the page), so what it
# links here is not what the page links: the walk does not go past it.
set(da_vedere ${LIBRERIA})
set(viste ${LIBRERIA})
while(da_vedere)
  list(POP_FRONT da_vedere t)
  if(DRIVER_${t})
    continue()
  endif()
  foreach(d IN LISTS PROFONDI_${t})
    if(d IN_LIST viste)
      continue()
    endif()
    list(APPEND viste ${d})
    list(APPEND da_vedere ${d})
    if(POSIX_${d})
      message(NOTICE "${LIBRERIA}: links ${d} (through ${t}), a POSIX library")
      math(EXPR guasti "${guasti} + 1")
    endif()
  endforeach()
endwhile()

# Its sources and every header of the project they include, at any depth.
set(da_leggere ${SORGENTI_${LIBRERIA}})
set(letti ${da_leggere})
while(da_leggere)
  list(POP_FRONT da_leggere file)
  file(STRINGS ${file} inclusioni REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  file(RELATIVE_PATH nome ${RADICE} ${file})
  foreach(riga IN LISTS inclusioni)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"].*$" "\\1;\\2" parti "${riga}")
    list(GET parti 0 segno)
    list(GET parti 1 incluso)
    if(segno STREQUAL "<")
      if(incluso IN_LIST POSIX_DI_NOME OR incluso MATCHES "${POSIX_DI_CARTELLA}")
        message(NOTICE "${LIBRERIA}: ${nome} includes <${incluso}>, a POSIX header")
        math(EXPR guasti "${guasti} + 1")
      endif()
    elseif(EXISTS ${RADICE}/${incluso})
      set(trovato ${RADICE}/${incluso})
      if(NOT trovato IN_LIST letti)
        list(APPEND letti ${trovato})
        list(APPEND da_leggere ${trovato})
      endif()
    endif()
  endforeach()
endwhile()

list(LENGTH letti quanti)
if(guasti GREATER 0)
  message(FATAL_ERROR "${LIBRERIA} is not portable: ${guasti} faults (${quanti} files read)")
endif()
message(STATUS "${LIBRERIA}: portable (${quanti} files read, libraries: ${viste})")
