#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device/sdl/device.h"

namespace {
// zlib at its fastest: several times quicker than stb's own deflate, and no larger.
unsigned char* deflate_fast(unsigned char* data, int size, int* out_size, int /*quality*/) {
  uLongf n = compressBound(uLong(size));
  auto* out = static_cast<unsigned char*>(std::malloc(n));
  if (!out || compress2(out, &n, data, uLong(size), Z_BEST_SPEED) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *out_size = int(n);
  return out;
}
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STBIW_ZLIB_COMPRESS deflate_fast
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace device {

namespace {
struct PngFile {
  std::FILE* file = nullptr;
  int error = 0;  // the first errno of a failed write
};

void write_chunk(void* context, void* data, int size) {
  auto& out = *static_cast<PngFile*>(context);
  if (out.error) return;
  errno = 0;
  if (std::fwrite(data, 1, size_t(size), out.file) != size_t(size)) out.error = errno ? errno : EIO;
}
}  // namespace

bool write_png(const std::string& path, const RgbaImage& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < size_t(image.width) * size_t(image.height) * 4) {
    error = "no picture to write";
    return false;
  }
  // The game's flat art compresses as well unfiltered as with the filter
  // search, in half the time.
  stbi_write_force_png_filter = 0;
  PngFile out;
  errno = 0;
  out.file = std::fopen(path.c_str(), "wb");
  if (!out.file) {
    error = "cannot write " + path + ": " + std::strerror(errno ? errno : EIO);
    return false;
  }
  // The library does not look at what writing returns: a full disk shows only here.
  const bool encoded = stbi_write_png_to_func(write_chunk, &out, image.width, image.height, 4,
                                              image.pixels.data(), image.width * 4) != 0;
  errno = 0;
  if (std::fclose(out.file) != 0 && !out.error) out.error = errno ? errno : EIO;
  if (encoded && !out.error) return true;
  error = "cannot write " + path + ": " +
          (out.error ? std::strerror(out.error) : std::string("the picture could not be encoded"));
  return false;
}

}  // namespace device
