#include "engine/render/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "engine/clr/exceptions.h"

namespace engine {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the call
// that set `jump`, so no C++ exception ever unwinds through the library.
struct ErrorTrap {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
};

void JumpOut(j_common_ptr info) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  (*info->err->format_message)(info, trap->message);
  std::longjmp(trap->jump, 1);
}

// Warnings (a corrupt but readable stream) are not worth a log line each.
void Quiet(j_common_ptr, int) {}

// Runs with no object that needs a destructor between setjmp and the jump.
bool Compress(const PixelBuffer& pixels, int quality, unsigned char** out, unsigned long* size, ErrorTrap& trap) {
  jpeg_compress_struct info{};
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = JumpOut;
  if (setjmp(trap.jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, size);
  info.image_width = static_cast<JDIMENSION>(pixels.width());
  info.image_height = static_cast<JDIMENSION>(pixels.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(pixels.width()) * 3u;
  while (info.next_scanline < info.image_height) {
    // The library only reads the row, but its interface takes it as writable.
    JSAMPROW row = const_cast<JSAMPROW>(pixels.bytes().data() + stride * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

bool Decompress(std::string_view bytes, std::vector<unsigned char>& rgb, int& width, int& height, ErrorTrap& trap) {
  jpeg_decompress_struct info{};
  info.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = JumpOut;
  trap.manager.emit_message = Quiet;
  if (setjmp(trap.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3u;
  // Sized before any row is read, so nothing allocates while a jump can still happen.
  rgb.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::string EncodeJpeg(const PixelBuffer& pixels, int quality) {
  if (pixels.width() < 1 || pixels.height() < 1) throw InvalidOperationException("EncodeJpeg: the picture is empty");
  unsigned char* out = nullptr;
  unsigned long size = 0;
  ErrorTrap trap;
  const bool done = Compress(pixels, quality, &out, &size, trap);
  std::string bytes;
  if (done && out != nullptr) bytes.assign(reinterpret_cast<const char*>(out), size);
  std::free(out);
  if (!done) throw InvalidOperationException(std::string("EncodeJpeg: ") + trap.message);
  return bytes;
}

PixelBuffer DecodeJpeg(std::string_view bytes) {
  if (bytes.empty()) throw InvalidDataException("DecodeJpeg: no bytes");
  std::vector<unsigned char> rgb;
  int width = 0;
  int height = 0;
  ErrorTrap trap;
  if (!Decompress(bytes, rgb, width, height, trap))
    throw InvalidDataException(std::string("DecodeJpeg: ") + trap.message);
  PixelBuffer pixels(width, height);
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3u;
      pixels.Set(x, height - 1 - row, {rgb.at(at), rgb.at(at + 1), rgb.at(at + 2)});
    }
  return pixels;
}

}  // namespace engine
