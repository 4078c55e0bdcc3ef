-- Posts a record for every purchase and answers multipliers of every kind of value.
function qor_load(saved)
  qor_output({price = "0.5", move_price = 2, save_climber_price = true})
  qor_save(42)
  qor_post("not a table")
end

function qor_input(input)
  qor_post({bought = input.pay and 1 or 0, level = 12})
end
