-- Answers, but would never let its interpreter close.
qor_output({price = 2})
setmetatable({}, {__gc = function() while true do end end})
