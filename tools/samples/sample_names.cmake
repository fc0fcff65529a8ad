# The names the sample tool makes, in the order the Samples folder lists them.
set(QUILLMERE_SAMPLE_NAMES
  "Getting Started.pdf" "Order Check 2.pdf" "Order Check 10.pdf" "Welcome.pdf")
