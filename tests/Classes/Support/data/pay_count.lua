-- The more often the player paid in this level, the dearer the next purchase: half the base
-- price more for every earlier one.
function qor_input(input)
  if input.pay_count then
    local multiplier = 1 + 0.5 * (input.pay_count - 1)
    qor_output({move_price = multiplier, save_climber_price = multiplier})
  end
end
