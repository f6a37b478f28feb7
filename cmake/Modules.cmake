# hc_module(NAME DEPS ... [EXCLUDE file ...]): a static library of every .cpp in the calling folder.
# The hc_* names among DEPS are also the module graph that hc_check_modules() enforces.
function(hc_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(HC_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(HC_SANITIZE)
  # Undefined behaviour stops the program, so that a test that meets it fails.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(hc_module name)
  cmake_parse_arguments(M "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(excluded ${M_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  hc_warnings(${name})

  file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY HC_MODULES ${name})
  set_property(GLOBAL PROPERTY HC_MODULE_DIR_${name} ${dir})
  set_property(GLOBAL PROPERTY HC_MODULE_DEPS_${name} ${M_DEPS})
  set(files ${sources} ${headers})
  list(TRANSFORM files REPLACE "^${PROJECT_SOURCE_DIR}/" "")
  set_property(GLOBAL PROPERTY HC_MODULE_FILES_${name} ${files})
endfunction()

# Called once every module is declared. Fails the configure when the declared graph has a cycle or
# a source folder of engine/, kits/ or game/ belongs to no module, and adds the test that fails
# when a module's file includes a header of a module it does not depend on.
function(hc_check_modules)
  get_property(modules GLOBAL PROPERTY HC_MODULES)
  set(dirs)
  foreach(m ${modules})
    get_property(dir GLOBAL PROPERTY HC_MODULE_DIR_${m})
    list(APPEND dirs ${dir})
    get_property(declared GLOBAL PROPERTY HC_MODULE_DEPS_${m})
    set(deps_${m})
    foreach(d ${declared})
      if(d IN_LIST modules)
        list(APPEND deps_${m} ${d})
      endif()
    endforeach()
  endforeach()

  # Modules in dependency order (Kahn): what is left over lies on or above a cycle.
  set(ordered)
  set(left ${modules})
  while(left)
    set(ready)
    foreach(m ${left})
      set(all_done TRUE)
      foreach(d ${deps_${m}})
        if(NOT d IN_LIST ordered)
          set(all_done FALSE)
        endif()
      endforeach()
      if(all_done)
        list(APPEND ready ${m})
      endif()
    endforeach()
    if(NOT ready)
      # Walk from any leftover module along leftover dependencies until one repeats.
      list(GET left 0 m)
      set(path ${m})
      while(TRUE)
        foreach(d ${deps_${m}})
          if(d IN_LIST left)
            set(m ${d})
            break()
          endif()
        endforeach()
        list(FIND path ${m} seen)
        list(APPEND path ${m})
        if(NOT seen EQUAL -1)
          list(SUBLIST path ${seen} -1 cycle)
          list(JOIN cycle " -> " cycle)
          message(FATAL_ERROR "module graph has a cycle: ${cycle}")
        endif()
      endwhile()
    endif()
    list(APPEND ordered ${ready})
    list(REMOVE_ITEM left ${ready})
  endwhile()

  # What each module may include: itself and everything it depends on, transitively.
  set(table "# Written by hc_check_modules(); read by cmake/CheckModuleIncludes.cmake.\n")
  foreach(m ${ordered})
    set(reach_${m} ${m})
    foreach(d ${deps_${m}})
      list(APPEND reach_${m} ${reach_${d}})
    endforeach()
    list(REMOVE_DUPLICATES reach_${m})
    get_property(dir GLOBAL PROPERTY HC_MODULE_DIR_${m})
    get_property(files GLOBAL PROPERTY HC_MODULE_FILES_${m})
    string(APPEND table "set(module_of_${dir} ${m})\nset(reach_${m} ${reach_${m}})\n"
                        "set(files_${m} ${files})\n")
  endforeach()
  string(APPEND table "set(modules ${ordered})\n")

  file(GLOB_RECURSE all_sources RELATIVE ${PROJECT_SOURCE_DIR}
       ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.h
       ${PROJECT_SOURCE_DIR}/kits/*.cpp ${PROJECT_SOURCE_DIR}/kits/*.h
       ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h)
  foreach(f ${all_sources})
    get_filename_component(dir ${f} DIRECTORY)
    if(NOT dir IN_LIST dirs)
      message(FATAL_ERROR "${f} lies in ${dir}/, which is no module: give the folder a "
                          "CMakeLists.txt with hc_module()")
    endif()
  endforeach()

  set(graph ${PROJECT_BINARY_DIR}/module_graph.cmake)
  file(WRITE ${graph} "${table}")
  add_test(NAME module_includes
           COMMAND ${CMAKE_COMMAND} -DGRAPH=${graph} -DROOT=${PROJECT_SOURCE_DIR}
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckModuleIncludes.cmake)
endfunction()

# hc_test(NAME dir DEPS ...): one GoogleTest executable of every .cpp in the folder.
function(hc_test name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE HC_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             HC_BINARY_DIR="${PROJECT_BINARY_DIR}")
  hc_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
                                  ENVIRONMENT_MODIFICATION "SDL_VIDEODRIVER=set:offscreen")
endfunction()
