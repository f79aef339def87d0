var m = {'first_key_name': 'first value here', 'second_key_name': 'second value', 'third': 3};
