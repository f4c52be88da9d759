# Keeps the lines of the example in kalvera-batch's manual page as --help
# shows them: help2man fills the example into one paragraph, which runs the
# table's rows into each other. The example (after ".SS "Example", in an
# .IP block up to the next .PP) is set in no-fill mode instead.
#
#   cmake -D page=kalvera-batch.1 -P unfilled_example.cmake
file(READ "${page}" text)
string(FIND "${text}" ".SS \"Example" start)
if(start EQUAL -1)
    message(FATAL_ERROR "${page} has no example section")
endif()
string(SUBSTRING "${text}" ${start} -1 section)
string(FIND "${section}" "\n.IP\n" block)
string(FIND "${section}" "\n.PP\n" after)
if(block EQUAL -1 OR after EQUAL -1 OR after LESS block)
    message(FATAL_ERROR "${page}: the example is not one .IP block followed by .PP")
endif()
math(EXPR begin "${start} + ${block} + 5")
math(EXPR end "${start} + ${after} + 1")
math(EXPR length "${end} - ${begin}")
string(SUBSTRING "${text}" 0 ${begin} head)
string(SUBSTRING "${text}" ${begin} ${length} example)
string(SUBSTRING "${text}" ${end} -1 rest)
file(WRITE "${page}" "${head}.nf\n${example}.fi\n${rest}")
