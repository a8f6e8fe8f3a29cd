// Found before Qt's own by the core only: see volantix_core_only in CMakeLists.txt.
#error "The core is built on Qt Core alone: a GUI header has no place in it."
