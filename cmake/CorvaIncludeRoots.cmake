# corva_include_roots(VAR SOURCE_DIR BINARY_DIR): the folders an include is looked for in after
# the including file's own, in the compiler's order: the targets' include directories
# (Corva.cmake) and the modules' boundary check (CorvaModuleBoundaries.cmake) both take them
# from here. Under these roots an include names a library's folder ("dblib/Decimal.h"). data/ is
# none: its headers are included from the root ("data/warehouse/CDomainArticolo.h"), so
# "warehouse/X.h" is a module's header, or else a generated recordset class's (generated/, last).
function(corva_include_roots var source_dir binary_dir)
  set(${var}
    ${source_dir}
    ${source_dir}/foundation
    ${source_dir}/ui
    ${source_dir}/modules
    ${source_dir}/tools
    ${binary_dir}/generated
    PARENT_SCOPE)
endfunction()
