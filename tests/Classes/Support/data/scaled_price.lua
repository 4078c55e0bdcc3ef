-- Prices by the multiplier its saved text holds (1.25 when it holds none).
function qor_load(saved)
  local multiplier = tonumber(saved) or 1.25
  qor_output({price = multiplier, move_price = multiplier, save_climber_price = multiplier})
end
