# Fails when a module's file includes a header of a module outside what it depends on.
#   cmake -DGRAPH=<build>/module_graph.cmake -DROOT=<source> -P CheckModuleIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include(${GRAPH})

set(errors)
foreach(m ${modules})
  foreach(file ${files_${m}})
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(engine|kits|game|app)/")
    foreach(line ${lines})
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
      get_filename_component(dir ${header} DIRECTORY)
      set(owner ${module_of_${dir}})
      if(NOT owner)
        list(APPEND errors "${file}: #include \"${header}\": ${dir}/ is no module")
      elseif(NOT owner IN_LIST reach_${m})
        string(CONCAT error "${file}: #include \"${header}\": ${m} does not depend on ${owner} "
                            "(declare it in DEPS, or move the shared piece down)")
        list(APPEND errors "${error}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n  " report)
  message(FATAL_ERROR "includes outside the module graph:\n  ${report}")
endif()
