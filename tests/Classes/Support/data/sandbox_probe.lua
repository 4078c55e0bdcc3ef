-- Doubles prices only when the sandbox holds: no file, system or debug access, and load
-- takes text chunks but no binary ones.
local closed = dofile == nil and loadfile == nil and io == nil and os == nil
  and require == nil and package == nil and debug == nil
local text = load("return 2")
local binary = load(string.dump(function() return 3 end))
local stringBinary = loadstring and loadstring(string.dump(function() return 3 end))
if closed and binary == nil and stringBinary == nil and text and text() == 2 then
  qor_output({price = 2})
end
