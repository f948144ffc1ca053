// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecodificacionDesnuda.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>
#include <libheif/heif.h>

namespace tes::banco {

double decodificacionDesnuda(const unsigned char* datos, std::size_t largo, bool octavo,
                             std::vector<unsigned char>& pixeles)
{
    // The clock starts before the decoder is created, so its setup and the header parse are part
    // of the measured time.
    const auto inicio = std::chrono::steady_clock::now();
    jpeg_decompress_struct d{};
    jpeg_error_mgr err{};
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, datos, static_cast<unsigned long>(largo));
    jpeg_read_header(&d, TRUE);
    // The output format must be set after jpeg_read_header, which fills in defaults; the extended
    // BGRX format gives 4 bytes per pixel, the fourth being padding.
    d.out_color_space = JCS_EXT_BGRX;
    if (octavo) {
        d.scale_num = 1;
        // With a 1/8 scale, a 4000 x 3000 picture comes out about 500 x 375.
        d.scale_denom = 8;
    }
    jpeg_start_decompress(&d);
    const std::size_t fila = static_cast<std::size_t>(d.output_width) * 4;
    // The buffer only grows: 500 x 4 x 375 gives 750000 bytes, and a later smaller picture reuses
    // that buffer.
    pixeles.resize(std::max(pixeles.size(), fila * d.output_height));
    while (d.output_scanline < d.output_height) {
        // Each scanline is written straight into its own row of the buffer.
        JSAMPROW p = pixeles.data() + fila * d.output_scanline;
        jpeg_read_scanlines(&d, &p, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    // Keeps the compiler from dropping the pixels nobody reads.
    asm volatile("" : : "r"(pixeles.data()) : "memory");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

double decodificacionHEIFDesnuda(const unsigned char* datos, std::size_t largo)
{
    const auto inicio = std::chrono::steady_clock::now();
    heif_context* contexto = heif_context_alloc();
    heif_image_handle* manejador = nullptr;
    heif_image* imagen = nullptr;
    // The && chain stops at the first failing step, so the later handle or image can stay null.
    bool bien = heif_context_read_from_memory_without_copy(contexto, datos, largo, nullptr).code == heif_error_Ok
                && heif_context_get_primary_image_handle(contexto, &manejador).code == heif_error_Ok
                && heif_decode_image(manejador, &imagen, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code
                       == heif_error_Ok;
    if (imagen) {
        int paso = 0;
        // Keeps the compiler from dropping the pixels nobody reads.
        const std::uint8_t* pixeles = heif_image_get_plane_readonly(imagen, heif_channel_interleaved, &paso);
        asm volatile("" : : "r"(pixeles) : "memory");
        // A missing pixel plane also counts as a failure.
        bien = bien && pixeles;
    }
    // Release happens before the clock stops, so freeing the image is timed too.
    heif_image_release(imagen);
    heif_image_handle_release(manejador);
    heif_context_free(contexto);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    return bien ? ms : -1;
}

} // namespace tes::banco
