// The fallback presentation device: SDL's own renderer, for displays without an OpenGL 3.3 core
// context. It has no programmable shaders, so the engine draws every entry with plain textured
// quads (the vertex colour modulates the texture).

#include <cstdio>
#include <cstring>
#include <vector>

#include "Core/Log.hpp"
#include "Platform/SdlCore/SdlDevices.hpp"

namespace Platform::Sdl {

namespace {

struct RendererTexture {
    SDL_Texture *texture = nullptr;
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> staging;
};

class RendererDevice final : public PresentDevice {
public:
    // The device owns renderer and destroys it after all of its textures.
    explicit RendererDevice(SDL_Renderer *renderer) : renderer(renderer) {}

    ~RendererDevice() override
    {
        for (RendererTexture &texture : textures)
            SDL_DestroyTexture(texture.texture);
        SDL_DestroyRenderer(renderer);
    }

    bool ShaderSupport() override { return false; }

    void GetTargetSize(int32_t *width, int32_t *height) override
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        *width = w;
        *height = h;
    }

    // Sizes are checked only by SDL_CreateTexture, and its failure gives -1. Streaming access lets
    // UpdateTexture rewrite the texture every frame.
    int32_t CreateTexture(int32_t format, int32_t width, int32_t height) override
    {
        SDL_Texture *texture = SDL_CreateTexture(
            renderer, format == TextureRGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_ARGB8888,
            SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture)
            return -1;
        RendererTexture entry;
        entry.texture = texture;
        entry.format = format;
        entry.width = width;
        entry.height = height;
        // A new texture takes the current filter, since SetFilter only changes textures that
        // already exist.
        SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        textures.push_back(std::move(entry));
        return (int32_t)textures.size() - 1;
    }

    bool UpdateTexture(int32_t id, const void *pixels, int32_t rowLength, int32_t width, int32_t rows) override
    {
        RendererTexture *texture = Texture(id);
        if (!texture || !pixels || width <= 0 || rows <= 0 || width > texture->width || rows > texture->height
            || rowLength < width)
            return false;
        const SDL_Rect area = {0, 0, width, rows};
        // SDL wants the pitch in bytes; for example, a rowLength of 512 in RGB565 gives 1024.
        return SDL_UpdateTexture(texture->texture, &area, pixels, rowLength * BytesPerPixel(*texture)) == 0;
    }

    void *LockTexture(int32_t id, int32_t *pitch) override
    {
        RendererTexture *texture = Texture(id);
        if (!texture)
            return nullptr;
        // As in the GL device, each lock gives a zero-filled full-size buffer with its pitch in
        // pixels.
        texture->staging.assign((size_t)texture->width * texture->height * BytesPerPixel(*texture), 0);
        *pitch = texture->width;
        return texture->staging.data();
    }

    void UnlockTexture(int32_t id) override
    {
        RendererTexture *texture = Texture(id);
        if (!texture || texture->staging.empty())
            return;
        UpdateTexture(id, texture->staging.data(), texture->width, texture->width, texture->height);
        // clear keeps the buffer's allocation, unlike the GL device, which also shrinks it.
        texture->staging.clear();
    }

    // Shader calls report failure and hand out no ids; the rest are no-ops.
    int32_t CompileShader(int32_t, const char *, char *log, int32_t logSize) override
    {
        if (log && logSize > 0)
            snprintf(log, (size_t)logSize, "%s", "no shader support");
        return 0;
    }
    bool LinkShaders(int32_t, int32_t, char *log, int32_t logSize) override
    {
        if (log && logSize > 0)
            snprintf(log, (size_t)logSize, "%s", "no shader support");
        return false;
    }
    void ReleaseShader(int32_t) override {}
    void BindShaders(int32_t, int32_t) override {}
    void SetConstants(const float[4][4]) override {}

    // The rectangle is kept because DrawTriangles scales clip space by its size.
    void SetViewport(const DeviceViewport &rectangle) override
    {
        viewport = rectangle;
        const SDL_Rect area = {rectangle.x, rectangle.y, rectangle.width, rectangle.height};
        SDL_RenderSetViewport(renderer, &area);
    }

    void Clear(uint32_t colour) override
    {
        SDL_SetRenderDrawColor(renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, colour >> 24);
        SDL_RenderClear(renderer);
    }

    void SetFilter(bool isLinear) override
    {
        linear = isLinear;
        for (RendererTexture &texture : textures)
            SDL_SetTextureScaleMode(texture.texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }

    void SetVertices(const DeviceVertex *source, int32_t count) override
    {
        // Copies every vertex, with no capacity limit here.
        vertices.assign(source, source + (count > 0 ? count : 0));
    }

    void BindTexture(int32_t id) override { bound = Texture(id) ? id : -1; }

    void DrawTriangles(int32_t firstVertex, int32_t triangles) override
    {
        // With a 640x480 viewport, clip (-1, 1) maps to (0, 0) and (1, -1) to (640, 480).
        if (firstVertex < 0 || triangles <= 0 || firstVertex + triangles * 3 > (int32_t)vertices.size())
            return;
        // Clip space to the viewport's pixels (the renderer draws relative to the viewport).
        std::vector<SDL_Vertex> points((size_t)triangles * 3);
        for (size_t v = 0; v < points.size(); ++v) {
            const DeviceVertex &vertex = vertices[(size_t)firstVertex + v];
            points[v].position.x = (vertex.x + 1.0f) * 0.5f * (float)viewport.width;
            points[v].position.y = (1.0f - vertex.y) * 0.5f * (float)viewport.height;
            // Unpacks 0xAARRGGBB into separate R, G, B, A bytes.
            points[v].color = {(Uint8)(vertex.colour >> 16), (Uint8)(vertex.colour >> 8), (Uint8)vertex.colour,
                               (Uint8)(vertex.colour >> 24)};
            points[v].tex_coord.x = vertex.u;
            points[v].tex_coord.y = vertex.v;
        }
        // With no bound texture, the triangles are drawn untextured in their vertex colours.
        SDL_RenderGeometry(renderer, bound >= 0 ? textures[(size_t)bound].texture : nullptr, points.data(),
                           (int)points.size(), nullptr, 0);
    }

    bool Present() override
    {
        if (keepFrames) {
            GetTargetSize(&keptWidth, &keptHeight);
            kept.assign((size_t)keptWidth * keptHeight, 0);
            // Clears the viewport so the read covers the whole output; the next SetViewport sets
            // it again.
            SDL_RenderSetViewport(renderer, nullptr);
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, kept.data(), keptWidth * 4);
        }
        SDL_RenderPresent(renderer);
        return true;
    }

    void KeepPresentedFrames(bool keep) override { keepFrames = keep; }

    bool ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t *pixels) override
    {
        if (kept.empty() || !pixels || x < 0 || y < 0 || width < 0 || height < 0 || x + width > keptWidth
            || y + height > keptHeight)
            return false;
        // Rows are stored top first here, so unlike the GL device no flip is needed.
        for (int32_t row = 0; row < height; ++row)
            memcpy(pixels + (size_t)row * width, kept.data() + (size_t)(y + row) * keptWidth + x, (size_t)width * 4);
        return true;
    }

private:
    static int32_t BytesPerPixel(const RendererTexture &texture) { return texture.format == TextureRGB565 ? 2 : 4; }

    RendererTexture *Texture(int32_t id)
    {
        if (id < 0 || id >= (int32_t)textures.size())
            return nullptr;
        return &textures[(size_t)id];
    }

    SDL_Renderer *renderer;
    std::vector<RendererTexture> textures;
    std::vector<DeviceVertex> vertices;
    DeviceViewport viewport;
    int32_t bound = -1;
    bool linear = false;
    bool keepFrames = false;
    std::vector<uint32_t> kept;
    int32_t keptWidth = 0;
    int32_t keptHeight = 0;
};

} // namespace

PresentDevice *CreateRendererDevice(SDL_Window *window, const DeviceParameters &parameters)
{
    if (!window)
        return nullptr;
    // Vsync is requested unless exclusive mode runs with vsync off. If that renderer cannot be
    // made, the software renderer is tried without vsync.
    const Uint32 flags = parameters.exclusive && !parameters.vsync ? 0 : SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer *renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        PrintLog(LogNormal, "No SDL renderer: %s", SDL_GetError());
        return nullptr;
    }
    return new RendererDevice(renderer);
}

} // namespace Platform::Sdl
