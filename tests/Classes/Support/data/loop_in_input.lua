-- Answers at once, then never returns from an input, not even when stopped inside a pcall.
qor_output({price = 2})

function qor_input(input)
  while true do
    pcall(function() while true do end end)
  end
end
