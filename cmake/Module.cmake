# One folder of src/ is one static library and, when it has QML or QML types, one QML module.
#
#   zorvik_module(engine URI Zorvik.Engine
#                 SOURCES Engine.cpp Engine.h ...
#                 QML SceneObject.qml ...
#                 DEPENDS zorvik_base)
#
# Libraries may only depend on folders above them in src/ (base, engine, ui, platform, common, features, app).
function(zorvik_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    if(ZORVIK_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

function(zorvik_module name)
    cmake_parse_arguments(ARG "" "URI" "SOURCES;QML;DEPENDS;RESOURCES" ${ARGN})
    set(target zorvik_${name})
    qt_add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    target_precompile_headers(${target} PRIVATE <QtCore/QObject> <QtCore/QString> <QtCore/QPointer> <vector> <functional>)
    zorvik_warnings(${target})
    if(ARG_URI)
        string(REPLACE "." "/" uri_path ${ARG_URI})
        # QML tooling reads the modules that this one builds on, so that inherited types resolve.
        set(qml_dependencies "")
        foreach(dependency IN LISTS ARG_DEPENDS)
            if(TARGET ${dependency})
                get_target_property(dependency_uri ${dependency} ZORVIK_URI)
                if(dependency_uri)
                    list(APPEND qml_dependencies ${dependency_uri})
                endif()
            endif()
        endforeach()
        set_target_properties(${target} PROPERTIES ZORVIK_URI ${ARG_URI})
        qt_add_qml_module(${target}
            URI ${ARG_URI}
            VERSION 1.0
            DEPENDENCIES QtQuick ${qml_dependencies}
            QML_FILES ${ARG_QML}
            RESOURCES ${ARG_RESOURCES}
            OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/qml/${uri_path}
        )
        set_property(GLOBAL APPEND PROPERTY ZORVIK_QML_PLUGINS ${target}plugin)
    endif()
endfunction()
