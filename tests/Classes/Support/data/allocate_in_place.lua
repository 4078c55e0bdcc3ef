-- Holds little, but copies ever more: the old texts are garbage at once.
qor_output({price = 2})
local kept = {}
while true do
  kept[0] = string.rep("x", 4096) .. #kept
end
