-- Never returns.
qor_output({price = 2})
while true do end
