-- A script that overwrites the engine pointer still reaches the game.
qor_engine_ptr_ = nil
qor_output({price = 2})
