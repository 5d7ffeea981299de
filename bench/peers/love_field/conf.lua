-- A 640 x 960 window with no vsync, no depth or stencil buffer and no
-- multisampling (as the engine's window), and only the modules the field uses.
function love.conf(t)
    t.window.title = "sprite field"
    t.window.width = 640
    t.window.height = 960
    t.window.vsync = 0
    t.window.resizable = false
    t.window.highdpi = false
    t.window.msaa = 0
    t.window.depth = nil
    t.window.stencil = false
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
    t.modules.touch = false
end
