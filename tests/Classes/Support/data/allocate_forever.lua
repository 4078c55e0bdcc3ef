-- Holds on to ever more memory.
qor_output({price = 2})
local kept = {}
while true do
  kept[#kept + 1] = string.rep("x", 4096) .. #kept
end
