# One static library a row of cmake/layers.txt, linked to the rows it may use.

file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/layers.txt ZAPAMIX_LAYER_ROWS REGEX "^[a-z]")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/cmake/layers.txt)
set(ZAPAMIX_LAYERS)
foreach(row ${ZAPAMIX_LAYER_ROWS})
  string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
  list(POP_FRONT fields name folder)
  list(APPEND ZAPAMIX_LAYERS ${name})
  set(ZAPAMIX_LAYER_${name}_FOLDER ${folder})
  set(ZAPAMIX_LAYER_${name}_USES ${fields})
endforeach()

# zapamix_library(NAME): the library zapamix_NAME of every .cpp in the row's
# folder but main.cpp and the tests (*_test.cpp), which the test programs build.
function(zapamix_library name)
  set(folder ${CMAKE_SOURCE_DIR}/${ZAPAMIX_LAYER_${name}_FOLDER})
  if(NOT ZAPAMIX_LAYER_${name}_FOLDER)
    message(FATAL_ERROR "${name} is no row of cmake/layers.txt")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(REMOVE_ITEM sources ${folder}/main.cpp)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  add_library(zapamix_${name} STATIC ${sources})
  target_compile_options(zapamix_${name} PRIVATE ${ZAPAMIX_WARNINGS})
  foreach(used ${ZAPAMIX_LAYER_${name}_USES})
    target_link_libraries(zapamix_${name} PUBLIC zapamix_${used})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZAPAMIX_LIBRARIES zapamix_${name})
endfunction()

# zapamix_uses(TARGET LAYER): links a program to the libraries its row names.
function(zapamix_uses target name)
  foreach(used ${ZAPAMIX_LAYER_${name}_USES})
    target_link_libraries(${target} PRIVATE zapamix_${used})
  endforeach()
endfunction()
