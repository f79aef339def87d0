var a = 'abc;
