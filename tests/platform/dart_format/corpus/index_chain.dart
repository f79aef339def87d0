var v = json['data']['items'][0]['name'];
