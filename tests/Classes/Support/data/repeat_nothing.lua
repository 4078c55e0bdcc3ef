-- Asks for an empty text repeated two billion times.
qor_output({price = 2})
local nothing = string.rep("", 2147483647)
