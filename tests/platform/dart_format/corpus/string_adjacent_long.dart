var s = 'this is the first part of a long string ' 'and this is the second part of it';
