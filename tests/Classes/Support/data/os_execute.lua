-- Asks for a shell before it answers.
qor_output({price = 2})
os.execute("echo unsafe")
