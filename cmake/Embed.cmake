# Embeds data files into a target through the assembler's .incbin, so that even
# the large poem corpus costs no compile time. Each file becomes the symbols
# langhe_data_<name>_begin / _end, where <name> is the file name with every
# character that is not alphanumeric replaced by '_'. Use LANGHE_EMBEDDED(name)
# from chars/embedded.h to read one as a std::string_view.
function(langhe_embed target)
  set(asm_dir "${CMAKE_CURRENT_BINARY_DIR}/embed")
  file(MAKE_DIRECTORY "${asm_dir}")
  foreach(file IN LISTS ARGN)
    get_filename_component(fname "${file}" NAME)
    string(MAKE_C_IDENTIFIER "${fname}" sym)
    set(asm "${asm_dir}/${sym}.S")
    file(WRITE "${asm}.in"
      "    .section .rodata.langhe_${sym},\"a\"\n"
      "    .balign 16\n"
      "    .global langhe_data_${sym}_begin\n"
      "langhe_data_${sym}_begin:\n"
      "    .incbin \"${file}\"\n"
      "    .global langhe_data_${sym}_end\n"
      "langhe_data_${sym}_end:\n"
      "    .byte 0\n"
      "    .section .note.GNU-stack,\"\",@progbits\n")
    configure_file("${asm}.in" "${asm}" COPYONLY)
    set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${file}")
    target_sources(${target} PRIVATE "${asm}")
  endforeach()
endfunction()
