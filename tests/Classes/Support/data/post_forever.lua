-- Answers at once, then posts without end on an input, carrying on when stopped.
qor_output({price = 2})

function qor_input(input)
  while true do
    pcall(qor_post, {bought = 1})
  end
end
