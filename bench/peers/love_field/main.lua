-- The engine's sprite field (bench/render/sprite_field.h) drawn by LÖVE through
-- one SpriteBatch on a hand-made trimmed atlas (made by trimmed_atlas, its
-- pixels premultiplied as the engine's are).
--
--   love love_field ATLAS_DIR SPRITES WARMUP FRAMES [SHOT]
--
-- Sprite i shows picture i mod K at ((7.3 i + 60 t) mod 320, (3.1 i + 40 t)
-- mod 480) design points (y up, the picture's centre), drawn at twice the
-- design size into the 640 x 960 window, t stepped by 1/60 s a frame. Each
-- frame's wall time covers the event pump, setting every sprite in the batch,
-- the draw and the present. Prints the same lines as sprite_field_window:
-- renderer, fill (full frames shaded a frame, from the quads clipped to the
-- window), draw_calls, cpu_ms (process CPU a measured frame), frame_ms per frame.
-- With SHOT, one more frame is drawn after the measured ones and written there as a PNG.

local function readFile(path)
    local file = assert(io.open(path, "rb"))
    local data = file:read("*a")
    file:close()
    return data
end

local function frameFill(quads, sprites, t)
    local shaded = 0
    for i = 0, sprites - 1 do
        local q = quads[i % #quads + 1]
        local x = (i * 7.3 + t * 60) % 320 - q.size / 2 + q.ox
        local y = 480 - (i * 3.1 + t * 40) % 480 - q.size / 2 + q.oy
        local w = math.max(0, math.min(x + q.w, 320) - math.max(x, 0))
        local h = math.max(0, math.min(y + q.h, 480) - math.max(y, 0))
        shaded = shaded + w * h
    end
    return shaded / (320 * 480)
end

-- The window's alpha bits, asked of SDL through LuaJIT's FFI (LÖVE does not say).
local function alphaBits()
    local ok, bits = pcall(function()
        local ffi = require("ffi")
        ffi.cdef("int SDL_GL_GetAttribute(int attr, int* value);")
        local value = ffi.new("int[1]")
        ffi.C.SDL_GL_GetAttribute(3, value)  -- SDL_GL_ALPHA_SIZE
        return value[0]
    end)
    return ok and tostring(bits) or "?"
end

function love.run()
    local args = love.arg.parseGameArguments(arg)
    local dir, sprites, warmup, frames, shot = args[1], tonumber(args[2]), tonumber(args[3]), tonumber(args[4]), args[5]
    local info = dofile(dir .. "/atlas.lua")
    local file = love.filesystem.newFileData(readFile(dir .. "/atlas.png"), "atlas.png")
    local atlas = love.graphics.newImage(love.image.newImageData(file))
    local quads = {}
    for k, q in ipairs(info.quads) do
        quads[k] = { quad = love.graphics.newQuad(q[1], q[2], q[3], q[4], info.width, info.height),
                     w = q[3], h = q[4], ox = q[5], oy = q[6], size = info.size }
    end
    local batch = love.graphics.newSpriteBatch(atlas, sprites, "stream")
    for i = 0, sprites - 1 do batch:add(quads[i % #quads + 1].quad, 0, 0) end

    local name, version, vendor, device = love.graphics.getRendererInfo()
    local _, _, mode = love.window.getMode()
    print(string.format("renderer %s %s (%s, %s), alpha %s, depth %s, stencil %s", name, version, vendor, device,
                        alphaBits(), tostring(mode.depth), tostring(mode.stencil)))
    local t, frame, frameMs, cpuStart, drawCalls = 0, 0, {}, 0, 0

    return function()
        local start = love.timer.getTime()
        love.event.pump()
        for e in love.event.poll() do
            if e == "quit" then return 1 end
        end
        t = t + 1 / 60
        for i = 0, sprites - 1 do
            local q = quads[i % #quads + 1]
            batch:set(i + 1, q.quad, (i * 7.3 + t * 60) % 320 - q.size / 2 + q.ox,
                      480 - (i * 3.1 + t * 40) % 480 - q.size / 2 + q.oy)
        end
        love.graphics.origin()
        love.graphics.clear(0, 0, 0, 1)
        love.graphics.setBlendMode("alpha", "premultiplied")
        love.graphics.draw(batch, 0, 0, 0, 2, 2)
        if shot and frame == warmup + frames then
            love.graphics.captureScreenshot(function(image)
                local out = assert(io.open(shot, "wb"))
                out:write(image:encode("png"):getString())
                out:close()
            end)
        end
        frame = frame + 1
        if frame == warmup then drawCalls = love.graphics.getStats().drawcalls end
        love.graphics.present()
        if frame == warmup then
            print(string.format("fill %.3f", frameFill(quads, sprites, t)))
            print(string.format("draw_calls %d", drawCalls))
            cpuStart = os.clock()
        elseif frame > warmup + frames then
            return 0
        elseif frame > warmup then
            frameMs[#frameMs + 1] = (love.timer.getTime() - start) * 1000
            if #frameMs == frames then
                print(string.format("cpu_ms %.3f", (os.clock() - cpuStart) * 1000 / frames))
                for _, ms in ipairs(frameMs) do print(string.format("frame_ms %.3f", ms)) end
                io.stdout:flush()
                if not shot then return 0 end
            end
        end
    end
end
