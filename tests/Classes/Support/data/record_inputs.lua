-- Keeps every input it is fed, as "name=value" lines, in its saved text.
local fed = ""

function qor_load(saved)
  fed = saved
end

function qor_input(input)
  local pairs_fed = {}
  for name, value in pairs(input) do
    pairs_fed[#pairs_fed + 1] = name .. "=" .. tostring(value)
  end
  table.sort(pairs_fed)
  fed = fed .. table.concat(pairs_fed, ",") .. ";"
  qor_save(fed)
end
