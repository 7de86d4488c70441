#pragma once

// Private to platform/media: libjpeg's error manager turned into a jump back to the
// caller, which calls setjmp(guard.jump) before any libjpeg call and destroys the
// codec object when it returns there.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

struct JpegGuard {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;

  // Installs the guard as the error manager of `info`; warnings stay quiet.
  void attach(jpeg_common_struct* info) {
    info->err = jpeg_std_error(&mgr);
    mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegGuard*>(c->err)->jump, 1); };
    mgr.emit_message = [](j_common_ptr, int) {};
    mgr.output_message = [](j_common_ptr) {};
  }
};
